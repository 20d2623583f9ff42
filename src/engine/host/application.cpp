/*
 * Keeps the program's folders and its running state in two file-wide structs, and passes clipboard
 * and URL requests on to the system. Configure fills the folders and has to run before the path
 * getters are of use. The running state goes back to its defaults in a shutdown hook, which also
 * drops the event handlers, while the folders stay.
 */
#include "engine/host/application.h"

#include <cstring>
#include <filesystem>
#include <thread>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/frame.h"
#include "engine/host/deployment.h"
#include "engine/host/options.h"
#include "engine/host/preferences.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

struct Setup {
  std::string package;
  std::string data;
  std::string temporaryCache;
  bool headless = true;
};

struct Life {
  bool quitRequested = false;
  bool focused = true;
  bool paused = false;
  Event<bool> focusChanged;
  Event<bool> pauseChanged;
  Event<> quitting;
  std::string clipboard;
};

Setup setup;
Life life;

const ShutdownHook kReset([] { life = {}; });

// Takes over a string that SDL has allocated.
std::string Adopt(char* text) {
  // The owner frees SDL's text only after the return value has been copied from it. A null becomes
  // an empty string.
  const std::unique_ptr<char, decltype(&SDL_free)> owned(text, &SDL_free);
  return text ? text : "";
}

std::string FindPackage(const std::string& path) {
  std::error_code error;
  // canonical makes the path absolute, resolves links and fails when nothing is there; the error
  // code turns that into the Error below instead of a filesystem exception.
  const fs::path found = fs::canonical(path, error);
  if (error || !fs::is_directory(found, error)) throw Error("there is no package at \"{}\"", path);
  return found;
}

std::string MakeDirectory(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // canonical needs an existing path, so it runs after the creation and only if that worked. Its
  // own failure lands in the same error code. A directory that already exists is no failure.
  const fs::path made = error ? fs::path() : fs::canonical(path, error);
  if (error) throw Error("cannot make the directory \"{}\": {}", path, error.message());
  return made;
}

}  // namespace

void Application::Configure(const Options& options) {
  setup.package = FindPackage(options.package);
  // The deployment values must be loaded before the data directory is chosen, because its default
  // path is made from the application id.
  Deployment::Load(setup.package + "/deployment.json");
  setup.data = MakeDirectory(options.data.empty()
                                 ? Adopt(SDL_GetPrefPath(nullptr, Deployment::GetApplicationId().c_str()))
                                 : options.data);
  // A kill between writing a file and putting it in place leaves the written file behind, and a phone kills
  // apps often; nothing of this process writes there yet.
  RemoveLeftoverTemporaries(setup.data);
  setup.temporaryCache = MakeDirectory(setup.data + "/temp");
  setup.headless = options.headless;
  Preferences::Open(setup.data + "/preferences.json");
}

const std::string& Application::GetPackagePath() { return setup.package; }
const std::string& Application::GetPersistentDataPath() { return setup.data; }
const std::string& Application::GetTemporaryCachePath() { return setup.temporaryCache; }
bool Application::IsHeadless() { return setup.headless; }

void Application::Quit() { life.quitRequested = true; }
bool Application::IsQuitRequested() { return life.quitRequested; }

bool Application::IsFocused() { return life.focused; }
bool Application::IsPaused() { return life.paused; }

void Application::SetFocused(bool focused) {
  // The new state is stored before the handlers run, so one that asks IsFocused gets the new
  // answer. Two calls with false in a row raise one event.
  if (std::exchange(life.focused, focused) != focused) RunGuarded([&] { life.focusChanged.Invoke(focused); });
}

void Application::SetPaused(bool paused) {
  if (std::exchange(life.paused, paused) != paused) RunGuarded([&] { life.pauseChanged.Invoke(paused); });
}

Event<bool>& Application::FocusChanged() { return life.focusChanged; }
Event<bool>& Application::PauseChanged() { return life.pauseChanged; }
Event<>& Application::Quitting() { return life.quitting; }

std::string Application::GetClipboardText() {
  return IsHeadless() ? life.clipboard : Adopt(SDL_GetClipboardText());
}

void Application::SetClipboardText(std::string_view text) {
  // The copy serves headless reads, and also gives SDL the terminating null that a string_view
  // need not have.
  life.clipboard = text;
  if (!IsHeadless()) SDL_SetClipboardText(life.clipboard.c_str());
}

void Application::OpenUrl(std::string_view url) {
  // The argument array takes pointers to mutable characters, so the program name and the URL get
  // strings of their own, which live until the spawn has returned.
  std::string program = "xdg-open";
  std::string argument(url);
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // The opener would take a leading '-' for an option.
  const int failure = url.empty() || url.starts_with('-')
                          ? EINVAL
                          : posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
  // posix_spawnp returns its error number rather than setting errno, so a refused URL and a failed
  // start share this path.
  if (failure) {
    EngineLog::Warning(fmt::format("cannot open \"{}\": {}", url, std::strerror(failure)));
    return;
  }
  // Someone has to wait for the child, or it would stay a zombie after it ends. A detached thread
  // does so without holding up the caller, and takes the id by value because it outlives this
  // call.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace lantern
