/*
 * Checks the accounting of a budget shared by the whole process: charges are granted up to a limit
 * and given back when they are destroyed. The fixture lowers the limit to 1000 so that the sums
 * stay readable, and restores the default for tests that run later in the same program.
 */
#include "engine/base/content_budget.h"

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

namespace lantern {
namespace {

class ContentBudgetTest : public testing::Test {
 protected:
  void SetUp() override { ContentBudget::SetLimit(1000); }
  void TearDown() override { ContentBudget::SetLimit(ContentBudget::kDefaultLimit); }
};

TEST_F(ContentBudgetTest, RefusesWhatWouldPassTheLimitAndGivesBackOnRelease) {
  auto first = ContentBudget::TryCharge(600);
  ASSERT_TRUE(first);
  EXPECT_FALSE(ContentBudget::TryCharge(401));
  // Added to the 600 in use, this would wrap around to 599 and seem to fit.
  EXPECT_FALSE(ContentBudget::TryCharge(SIZE_MAX));
  {
    auto second = ContentBudget::TryCharge(400);
    ASSERT_TRUE(second);
    EXPECT_EQ(ContentBudget::Used(), 1000u);
    // Both objects end with this block, yet the 400 must come back once: 600 remain, not 200.
    ContentBudget::Charge moved = std::move(*second);
    EXPECT_EQ(ContentBudget::Used(), 1000u);
  }
  EXPECT_EQ(ContentBudget::Used(), 600u);
  // A refused resize leaves the charge as it was.
  EXPECT_FALSE(first->Resize(1001));
  EXPECT_EQ(first->Bytes(), 600u);
  EXPECT_TRUE(first->Resize(100));
  EXPECT_EQ(ContentBudget::Used(), 100u);
  first.reset();
  EXPECT_EQ(ContentBudget::Used(), 0u);
  EXPECT_THAT(ContentBudget::RefusalText("big.png", 2 << 20), testing::HasSubstr("cannot load big.png"));
}

TEST_F(ContentBudgetTest, HoldsItsLimitAcrossThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> granted{0};
  // The threads make 8000 attempts at 1000 places. Charges go back when a thread's vector is
  // destroyed, so without the wait a late thread could reuse a place and the total would pass
  // 1000.
  std::latch tried(8);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      std::vector<ContentBudget::Charge> held;
      for (int i = 0; i < 1000; ++i)
        if (auto charge = ContentBudget::TryCharge(1)) held.push_back(std::move(*charge));
      granted += static_cast<int>(held.size());
      EXPECT_LE(ContentBudget::Used(), 1000u);
      tried.arrive_and_wait();  // nothing is given back before every thread has tried
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(granted, 1000);
  EXPECT_EQ(ContentBudget::Used(), 0u);
}

}  // namespace
}  // namespace lantern
