#include <gtest/gtest.h>

#include "platform/socket/address.h"
#include "platform/socket/object_factory.h"

namespace lantern {
namespace {

struct Counted {
  static inline int disposed = 0;
  int resets = 0;
  void Reset() { ++resets; }
  void Dispose() { ++disposed; }
};

TEST(ObjectFactory, ReusesTheLatestAndDisposesOfWhatItCannotHold) {
  KObjectFactory<Counted> pool(2);
  std::unique_ptr<Counted> objects[] = {pool.Get(), pool.Get(), pool.Get()};
  const Counted* second = objects[1].get();
  for (auto& object : objects) pool.Put(std::move(object));
  EXPECT_EQ(Counted::disposed, 1);

  const auto reused = pool.Get();
  EXPECT_EQ(reused.get(), second);
  EXPECT_EQ(reused->resets, 1);
  pool.Clear();
  EXPECT_EQ(Counted::disposed, 2);
  EXPECT_EQ(pool.Get()->resets, 0);
}

TEST(Address, ALiteralMayStandAnywhereInTheText) {
  for (const char* text : {"127.0.0.1", "999.1.1.1", "10.0.0.1.example.net", "a-1.2.3.4"}) {
    EXPECT_TRUE(IsIPAddress(text)) << text;
  }
  for (const char* text : {"", "1.2.3", "1.2.3.", "a1.2.3.4", "1.2.3.4a", "1.2.3.4567", "::1"}) {
    EXPECT_FALSE(IsIPAddress(text)) << text;
  }
}

}  // namespace
}  // namespace lantern
