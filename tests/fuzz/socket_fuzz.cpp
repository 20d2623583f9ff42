// Frames from a hostile game server: a loopback server sends the bytes of the case as its stream and closes.
// socket_fuzz.lua reads every body through the client's socket and sends it back scrambled. Every whole frame
// within the size limit must arrive, unchanged and in order, and nothing else; the client must notice the
// close.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "core/lua_manager.h"
#include "core/services.h"
#include "engine/base/files.h"
#include "platform/socket/mailbox.h"
#include "running_app.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"
#include "support/loopback_server.h"

namespace lantern::fuzz {
namespace {

// The whole frames of a stream that a client delivers, each as its header and body.
std::string DeliveredFrames(std::string_view stream) {
  std::string frames;
  while (stream.size() >= 2) {
    const size_t length = static_cast<uint8_t>(stream[0]) | static_cast<uint8_t>(stream[1]) << 8;
    if (stream.size() < 2 + length) break;
    if (length <= BufferedMessage::MAX_BUFFER_SIZE) frames += stream.substr(0, 2 + length);
    stream.remove_prefix(2 + length);
  }
  return frames;
}

}  // namespace
}  // namespace lantern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  static fuzz::LoopbackServer server;
  static fuzz::FuzzApp& app = []() -> fuzz::FuzzApp& {
    fuzz::FuzzApp& started = fuzz::FuzzApp::Get(ReadWholeFile(FUZZ_FOLDER "/socket_fuzz.lua").value());
    RunningApp::RunScript(fmt::format("FuzzPort = {}", server.GetPort()));
    return started;
  }();
  const fuzz::CaseCost cost(size);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t tokenEnd =
      bytes.empty() ? 0 : std::min<size_t>(bytes.size(), 1 + static_cast<uint8_t>(bytes[0]) % 4);
  const std::string_view stream = bytes.substr(tokenEnd);
  server.SetReply(stream);
  app.Call("FuzzCase", bytes);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!app.WaitFor("FuzzStep", 6)) {
    fuzz::Check(std::chrono::steady_clock::now() < deadline,
                "the client did not notice that the server closed");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto received = Require(Services::luaManager).InvokeGlobalFunction<std::string>("FuzzReceived");
  fuzz::Check(received == fuzz::DeliveredFrames(stream),
              "the bodies received are not the frames that were sent");
  app.Finish(1);
  return 0;
}
