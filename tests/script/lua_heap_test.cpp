#include "script/lua_heap.h"

#include <map>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/sanitizers.h"
#include "script/lua_state.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

struct Block {
  unsigned char* bytes;
  size_t size;
  unsigned char mark;
};

bool HoldsItsMark(const Block& block) {
  for (size_t i = 0; i < block.size; ++i) {
    if (block.bytes[i] != static_cast<unsigned char>(block.mark + i)) return false;
  }
  return true;
}

void Mark(Block& block, size_t from) {
  for (size_t i = from; i < block.size; ++i) block.bytes[i] = static_cast<unsigned char>(block.mark + i);
}

// Sizes on both sides of every size class and of the edge between slabs and the system, grown and shrunk at
// random: a block that overlapped another, or lost its bytes when it moved, would lose its mark. Every block
// lies where LuaJIT can hold its address, whatever the system allocator's addresses are.
TEST(LuaHeap, BlocksKeepTheirBytesAcrossEveryResize) {
  std::mt19937 random(18);
  std::uniform_int_distribution<size_t> sizes(1, 1200);
  for (int round = 0; round < 2; ++round) {
    LuaHeap heap;
    std::map<int, Block> live;
    for (int step = 0; step < 20000; ++step) {
      const int id = static_cast<int>(random() % 600);
      const auto found = live.find(id);
      if (found == live.end()) {
        Block block{nullptr, sizes(random), static_cast<unsigned char>(id)};
        block.bytes = static_cast<unsigned char*>(LuaHeap::Allocate(&heap, nullptr, 0, block.size));
        ASSERT_NE(block.bytes, nullptr);
        EXPECT_TRUE(LuaHeap::IsReachable(block.bytes, block.size));
        Mark(block, 0);
        live.emplace(id, block);
      } else if (random() % 3 == 0) {
        ASSERT_TRUE(HoldsItsMark(found->second)) << "block " << id;
        EXPECT_EQ(LuaHeap::Allocate(&heap, found->second.bytes, found->second.size, 0), nullptr);
        live.erase(found);
      } else {
        Block& block = found->second;
        ASSERT_TRUE(HoldsItsMark(block)) << "block " << id;
        const size_t newSize = random() % 2 ? sizes(random) : block.size + random() % 40;
        block.bytes = static_cast<unsigned char*>(LuaHeap::Allocate(&heap, block.bytes, block.size, newSize));
        ASSERT_NE(block.bytes, nullptr);
        EXPECT_TRUE(LuaHeap::IsReachable(block.bytes, newSize));
        const size_t kept = std::min(block.size, newSize);
        block.size = newSize;
        Mark(block, kept);
      }
    }
    for (auto& [id, block] : live) {
      ASSERT_TRUE(HoldsItsMark(block)) << "block " << id;
      LuaHeap::Allocate(&heap, block.bytes, block.size, 0);
    }
  }
}

// A game's small objects change their sizes as it goes on, and memory freed at one size must serve the next.
TEST(LuaHeap, MemoryFreedAtOneSizeServesAnother) {
#if LANTERN_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer holds freed memory back";
#endif
  constexpr size_t kCount = 20000, kPage = 4096;
  LuaHeap heap;
  std::set<uintptr_t> pages;
  std::vector<void*> blocks(kCount);
  for (size_t size = 32; size <= 512; size += 32) {
    for (void*& block : blocks) {
      block = LuaHeap::Allocate(&heap, nullptr, 0, size);
      ASSERT_NE(block, nullptr);
      const auto address = reinterpret_cast<uintptr_t>(block);
      for (uintptr_t page = address / kPage; page <= (address + size - 1) / kPage; ++page) pages.insert(page);
    }
    for (void* block : blocks) LuaHeap::Allocate(&heap, block, size, 0);
  }
  // The largest round alone takes 10 MB; all of them, each on memory of its own, would take 87.
  EXPECT_LT(pages.size() * kPage, 3 * kCount * 512);
}

// Finalisers run while a state closes, and one that allocates and frees without end must not take memory
// without end: a closing heap drops what is freed in its arena, but that has a size.
TEST(LuaHeap, AClosingHeapDropsFreedBlocksOnlyUpToABound) {
  LuaHeap heap;
  const auto churn = [&] {
    void* block = LuaHeap::Allocate(&heap, nullptr, 0, 64);
    LuaHeap::Allocate(&heap, block, 64, 0);
    return block;
  };
  EXPECT_EQ(churn(), churn());
  heap.BeginClosing();
  EXPECT_NE(churn(), churn());
  for (int i = 0; i < 1024 * 1024; ++i) churn();
#if !LANTERN_ADDRESS_SANITIZER
  // Past the arena the system's memory is used again, which the address sanitizer's quarantine holds back.
  EXPECT_EQ(churn(), churn());
#endif
}

class LuaHeapState : public EngineTest {};

// Each state works on the slabs of the one closed before it.
TEST_F(LuaHeapState, StatesOneAfterAnotherKeepTheirValues) {
  for (int round = 0; round < 3; ++round) {
    const auto state = LuaState::Create();
    state->Run(R"(
      local kept, texts = {}, {}
      for i = 1, 20000 do
        kept[i] = { i, tostring(i) }
        texts[#texts + 1] = string.rep("x", i % 700)
        if i % 3 == 0 then kept[i - 1] = nil end
      end
      collectgarbage()
      for i = 1, 20000 do
        local entry = kept[i]
        assert(entry == nil or (entry[1] == i and entry[2] == tostring(i)), i)
        assert(#texts[i] == i % 700)
      end
    )",
               "churn");
  }
}

}  // namespace
}  // namespace lantern
