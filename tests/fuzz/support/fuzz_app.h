// The real client, started once headless inside a sandbox, for the targets whose bytes reach it through its
// scripts. Its one Lua state lives across all the cases of a run, as a game's does across a session.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/bundle/zip_archive.h"
#include "engine/scene/holon.h"
#include "running_app.h"
#include "support/sandbox.h"

namespace lantern::fuzz {

class FuzzApp {
 public:
  // Starts the client at the first call. `bootScript` runs in lua/GameApp.lua and defines the functions that
  // the cases call; `files` go into the package beside it.
  static FuzzApp& Get(std::string_view bootScript, std::vector<ZipEntry> files = {});

  // Calls the script's global function with the bytes. An error that it raises is the case's own answer and
  // no fault; a case must not crash, hang or leave the state unusable. A text that the function returns names
  // something that failed to hold, and fails the case.
  void Call(std::string_view function, std::string_view bytes);
  // Runs a few frames, then checks that the state still answers and nothing outside the data directory
  // changed. Objects that a case left at the top of the scene are destroyed, so that cases do not pile up.
  void Finish(int frames = 2);
  // Runs frames until the script's global function returns true; false when it never did.
  bool WaitFor(std::string_view function, int frames = 600);
  // Runs frames of the client, each under the limit of a frame (support/case_cost.h).
  static void RunFrames(int count = 1);

  const Sandbox& GetSandbox() const { return _sandbox; }

 private:
  FuzzApp(std::string_view bootScript, std::vector<ZipEntry> files);

  Sandbox _sandbox;
  std::unique_ptr<RunningApp> _app;
  std::vector<Handle<Holon>> _roots;  // those of the started client
};

}  // namespace lantern::fuzz
