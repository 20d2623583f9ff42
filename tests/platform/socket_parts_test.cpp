/*
 * Checks three separate parts of the socket client: the object pool, the search for an IPv4
 * literal in a text, and a client's failure when the process has no descriptor left. The first two
 * need no set-up, while the last drives a Lua client and lowers the descriptor limit of the whole
 * process for one call.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/socket/address.h"
#include "platform/socket/object_factory.h"
#include "script_test.h"

namespace lantern {
namespace {

struct Counted {
  // Counts over all objects and is not set back, so the expected totals add up.
  static inline int disposed = 0;
  int resets = 0;
  void Reset() { ++resets; }
  void Dispose() { ++disposed; }
};

// With room for two, the third Put disposes of its object. Get then hands out the second, the
// latest kept; Clear disposes of the first and brings the count to 2.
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
  // Numbers are not checked for range, as 999 shows, but four digits are too many. A hyphen or a
  // dot may border the literal, a letter may not.
  for (const char* text : {"127.0.0.1", "999.1.1.1", "10.0.0.1.example.net", "a-1.2.3.4"}) {
    EXPECT_TRUE(IsIPAddress(text)) << text;
  }
  for (const char* text : {"", "1.2.3", "1.2.3.", "a1.2.3.4", "1.2.3.4a", "1.2.3.4567", "::1"}) {
    EXPECT_FALSE(IsIPAddress(text)) << text;
  }
}

using SocketClient = ScriptTest;

// The socket is made before OnConnecting, so a client that cannot have one fails without connecting.
TEST_F(SocketClient, ASocketThatCannotBeMadeFailsBeforeConnecting) {
  Run(R"(
    events = {}
    SocketManager = {}
    for _, name in ipairs{"OnConnecting", "OnConnect", "OnConnectFailed", "OnDisconnect"} do
      SocketManager[name] = function(_, id) events[#events + 1] = name .. " " .. id .. " " .. client.StateInt end
    end
    client = LuaSocketClient.New("game")
    -- A first failure while descriptors are left: the sanitizers need one when they first check a type.
    client:Connect("999.1.1.1", 1)
    events = {})");
  // Every descriptor below the lowest free one is taken, so no new one can be had.
  const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
  close(lowestFree);
  rlimit limits{};
  getrlimit(RLIMIT_NOFILE, &limits);
  // The limit is one above the highest number allowed: if 7 is the lowest free descriptor, 0 to 6
  // remain, all in use.
  const rlimit exhausted{static_cast<rlim_t>(lowestFree), limits.rlim_max};
  setrlimit(RLIMIT_NOFILE, &exhausted);
  Run("client:Connect('127.0.0.1', 1)");
  // Restored at once, since later steps may need to open files.
  setrlimit(RLIMIT_NOFILE, &limits);

  EXPECT_EQ(Show("table.concat(events, ', ')"), "OnConnectFailed game 4");
  Run("client:Dispose()");
}

}  // namespace
}  // namespace lantern
