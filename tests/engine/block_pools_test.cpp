#include "engine/base/block_pools.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/sanitizers.h"

namespace lantern {
namespace {

TEST(BlockPools, BlocksOfOneSizeMadeInTurnLieSideBySideAndFreedOnesAreTakenAgain) {
  // A size of its own, which nothing else in the tests takes.
  constexpr size_t kSize = 2000;
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(BlockPools::Allocate(kSize));
  int adjacent = 0;
  for (size_t i = 1; i < blocks.size(); ++i) {
    const auto step = reinterpret_cast<uintptr_t>(blocks[i]) - reinterpret_cast<uintptr_t>(blocks[i - 1]);
    adjacent += step == kSize;  // a multiple of the alignment
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % alignof(std::max_align_t), 0u);
  }
  // A run ends somewhere among them at most once.
  EXPECT_GE(adjacent, 6);

  BlockPools::Free(blocks[3], kSize);
#if LANTERN_ADDRESS_SANITIZER
  // A freed block, and the rest of the run beyond the last block made, are out of bounds until made again.
  EXPECT_TRUE(__asan_address_is_poisoned(blocks[3]));
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(blocks[3]) + kSize - 1));
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(blocks.back()) + kSize));
  EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(blocks[4]) + kSize - 1));
#endif
  EXPECT_EQ(BlockPools::Allocate(kSize), blocks[3]);
#if LANTERN_ADDRESS_SANITIZER
  EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(blocks[3]) + kSize - 1));
#endif

  // Larger blocks come from the C library, and go back to it.
  void* large = BlockPools::Allocate(100'000);
  static_cast<char*>(large)[99'999] = 1;
  BlockPools::Free(large, 100'000);
  for (void* block : blocks) BlockPools::Free(block, kSize);
}

// Objects made on one thread are often let go of on another, and their blocks serve the next object wherever
// it is made. Each block carries the mark of the thread that filled it, and must hold all of it when read.
TEST(BlockPoolsAcrossThreads, BlocksFreedOnOneThreadServeAnother) {
  constexpr size_t kSize = 48;
  constexpr int kThreads = 4, kRounds = 20000;
  std::mutex handOver;
  std::vector<unsigned char*> passed;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread)
    threads.emplace_back([&, mark = static_cast<unsigned char>(thread + 1)] {
      for (int round = 0; round < kRounds; ++round) {
        auto* block = static_cast<unsigned char*>(BlockPools::Allocate(kSize));
        std::memset(block, mark, kSize);
        unsigned char* taken = nullptr;
        {
          const std::scoped_lock lock(handOver);
          passed.push_back(block);
          if (passed.size() > 8) {
            taken = passed.front();
            passed.erase(passed.begin());
          }
        }
        if (!taken) continue;
        for (size_t i = 1; i < kSize; ++i) ASSERT_EQ(taken[i], taken[0]);
        BlockPools::Free(taken, kSize);
      }
    });
  threads.clear();
  for (unsigned char* block : passed) BlockPools::Free(block, kSize);
}

}  // namespace
}  // namespace lantern
