// Replies to the scripts' web requests as a hostile server sends them: a loopback server answers each request
// with the rest of the bytes, status line and headers included, then closes. Every request must finish, with
// its callback, once the connection is closed.

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/base/files.h"
#include "running_app.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"
#include "support/loopback_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  static fuzz::LoopbackServer server;
  static fuzz::FuzzApp& app = []() -> fuzz::FuzzApp& {
    fuzz::FuzzApp& started = fuzz::FuzzApp::Get(ReadWholeFile(FUZZ_FOLDER "/reply_fuzz.lua").value());
    RunningApp::RunScript(fmt::format("FuzzUrl = 'http://127.0.0.1:{}/reply'", server.GetPort()));
    return started;
  }();
  const fuzz::CaseCost cost(size);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  server.SetReply(bytes.empty() ? bytes : bytes.substr(1));
  app.Call("FuzzCase", bytes);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!app.WaitFor("FuzzFinished", 10)) {
    fuzz::Check(std::chrono::steady_clock::now() < deadline,
                "a request did not finish after its reply had ended");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  app.Finish(1);
  return 0;
}
