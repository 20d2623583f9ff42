/*
 * Runs the whole application headless inside a benchmark's process. The constructors either write
 * a small package into a folder or take a finished one, and both end in Start, which launches the
 * application and runs frames until its scripts report that they are ready. After that, scripts
 * and frames can be run at will until the destructor takes everything down.
 */
#include "running_app.h"

#include <cstdlib>
#include <filesystem>

#include "app/game_app.h"
#include "assets/file_helper.h"
#include "core/game_lua_helper.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "engine/base/background_work.h"
#include "engine/base/files.h"
#include "engine/base/frame.h"
#include "script/lua_state.h"

namespace lantern {
namespace {

// At 1/60 of a second each, 50 seconds of the application's time.
constexpr int kLongestStart = 3000;  // frames

std::string ZipOf(std::string name, std::string bytes) {
  const ZipEntry entry{std::move(name), std::move(bytes)};
  return MakeZip({&entry, 1});
}

// mkdtemp makes the folder and writes its real name over the six X in place, so the string must be
// writable.
std::string NewFolder() {
  std::string folder = std::filesystem::temp_directory_path() / "lantern-XXXXXX";
  if (!mkdtemp(folder.data())) throw Error("cannot make {}", folder);
  return folder;
}

}  // namespace

// The folder is new for each object, and the destructor removes it.
RunningApp::RunningApp(std::string_view bootScript, std::vector<ZipEntry> files, std::vector<ZipEntry> tables)
    : RunningApp(NewFolder(), bootScript, std::move(files), std::move(tables), false) {}

RunningApp RunningApp::InFolder(std::string folder, std::string_view bootScript, std::vector<ZipEntry> files,
                                std::vector<ZipEntry> tables) {
  return RunningApp(std::move(folder), bootScript, std::move(files), std::move(tables), true);
}

RunningApp::RunningApp(std::string folder, std::string_view bootScript, std::vector<ZipEntry> files,
                       std::vector<ZipEntry> tables, bool keepFolder)
    : _folder(std::move(folder)), _keepFolder(keepFolder) {
  // The closing slash matters, as file names are appended directly, here and in the version's
  // address.
  const std::string package = _folder + "/package/";
  // Gives the settings archive an entry even when the caller passes no tables.
  tables.push_back({"settings/empty.txt", ""});
  // A file stands in for the server, and announces no update.
  files.insert(files.begin(),
               {{"version", "0"},
                {"cfg.txt", fmt::format("MainVersionUrl=file://{}version", package)},
                {"lua.pk", ZipOf("lua/GameApp.lua", fmt::format("GameLuaInterface = {{}} {}", bootScript))},
                {"settings.pk", MakeZip(tables)},
                {KFileHelper::UI_DIR + "ui.kui", ZipOf("ui.json", R"({"kind": "Manifest"})")}});
  // The caller's files come after the built-in ones, so one with the same name is written last and
  // takes its place.
  for (const ZipEntry& file : files) WriteFileAtomically(package + file.name, file.bytes);
  Start(package);
}

RunningApp RunningApp::OnPackage(const std::string& package, std::string folder) {
  return RunningApp(package, std::move(folder));
}

// Only the data goes into the folder; the package is read from where it lies.
RunningApp::RunningApp(const std::string& package, std::string folder)
    : _folder(std::move(folder)), _keepFolder(true) {
  Start(package);
}

void RunningApp::Start(const std::string& package) {
  _host = std::make_unique<Host>(Options{.package = package, .data = _folder + "/data", .headless = true});
  BackgroundWork::SetLockstep(true);
  GameApp::Launch();
  for (int frame = 0; !GameLuaHelper::Inited(); ++frame) {
    // Thrown out of a constructor, this skips the destructor, so even a temporary folder stays,
    // with the log that the message names.
    if (frame == kLongestStart) throw Error("the application did not start; its log is in {}/data", _folder);
    RunFrames();
  }
}

RunningApp::~RunningApp() {
  // The application goes first, while its host still exists, and the folder last, once the host
  // that was given its data directory is gone.
  DestroyNow(Services::app.Get());
  _host.reset();
  if (!_keepFolder) RemoveFolder(_folder);
}

void RunningApp::RunScript(std::string_view source) {
  // A benchmark makes more calls between two frames than a game may.
  LuaCounters::PCallCountPerFrame = 0;
  Require(Services::luaManager).LoadString(source, "benchmark");
}

void RunningApp::RunFrames(int count) {
  // Each frame advances by a fixed step, however long it really takes.
  for (int i = 0; i < count; ++i) RunFrame(1.0 / 60);
}

}  // namespace lantern
