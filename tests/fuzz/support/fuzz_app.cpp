/*
 * Keeps one client alive for the whole process and drives it by calling the script's global
 * functions and running frames. A case goes through Call, perhaps WaitFor, then Finish, which
 * removes the roots that were not there at the start, probes the Lua state and compares the
 * sandbox with its seal.
 */
#include "support/fuzz_app.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/lua_manager.h"
#include "core/services.h"
#include "script/lua_state.h"
#include "support/case_cost.h"

namespace lantern::fuzz {
namespace {

// After every case the state must still run ordinary code: make tables and strings, collect, and call a
// routine.
constexpr std::string_view kProbe = R"(
local parts = {}
for i = 1, 50 do parts[i] = tostring(i) end
assert(table.concat(parts, ",", 1, 3) == "1,2,3")
collectgarbage("step", 16)
local routine = coroutine.wrap(function(x) coroutine.yield(x + 1) end)
assert(routine(1) == 2)
)";

}  // namespace

FuzzApp& FuzzApp::Get(std::string_view bootScript, std::vector<ZipEntry> files) {
  // Made once and never deleted, so the arguments of later calls are ignored and no destructor
  // runs at exit.
  static FuzzApp* app = new FuzzApp(bootScript, std::move(files));
  return *app;
}

FuzzApp::FuzzApp(std::string_view bootScript, std::vector<ZipEntry> files)
    // Made in place, since the application cannot be moved.
    : _app(new RunningApp(RunningApp::InFolder(_sandbox.Root(), bootScript, std::move(files)))) {
  // The sandbox sealed itself while still empty of the client's files, so it is sealed again once
  // the client has started.
  _sandbox.Seal();
  for (Holon* root : Holon::Roots()) _roots.emplace_back(root);
}

void FuzzApp::Call(std::string_view function, std::string_view bytes) {
  LuaCounters::PCallCountPerFrame = 0;
  std::string fault;
  try {
    fault = Require(Services::luaManager).InvokeGlobalFunction<std::string>(function, std::string(bytes));
  } catch (const std::exception&) {
    // The script's error for input that it refuses.
  }
  if (!fault.empty()) Fail(fault);
}

// Asks before each frame: a condition that already holds costs no frame, and the answer after the
// last frame is left to the next call.
bool FuzzApp::WaitFor(std::string_view function, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    if (Require(Services::luaManager).InvokeGlobalFunction<bool>(function)) return true;
    RunFrames();
  }
  return false;
}

void FuzzApp::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    const TimedFrame timed;
    RunningApp::RunFrames();
  }
}

void FuzzApp::Finish(int frames) {
  RunFrames(frames);
  // Copied, since destroying a root may change the list being walked.
  const std::vector<Holon*> roots(Holon::Roots().begin(), Holon::Roots().end());
  for (Holon* root : roots) {
    if (std::ranges::find(_roots, Handle<Holon>(root)) == _roots.end()) DestroyNow(root);
  }
  try {
    RunningApp::RunScript(kProbe);
  } catch (const std::exception& error) {
    Fail(std::string("the Lua state no longer runs ordinary code: ") + error.what());
  }
  _sandbox.CheckOutsideUntouched();
}

}  // namespace lantern::fuzz
