// The running program: its folders, its life, and what it asks of the system.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace lantern {

struct Options;

class Application {
 public:
  // What scripts and servers are told: Android.
  static constexpr int kPlatform = 11;
  static constexpr std::string_view kProductName = "Lantern";

  // Takes the folders, makes the writable ones, and reads deployment.json and the preferences. The host does
  // this. Throws when the package is missing or the data directory cannot be made.
  static void Configure(const Options& options);

  // Absolute, without a final '/'. The package is both the application's data path and its packaged assets.
  static const std::string& GetPackagePath();
  static const std::string& GetPersistentDataPath();
  static const std::string& GetTemporaryCachePath();
  // True also without a host.
  static bool IsHeadless();

  // The run loop ends after this frame.
  static void Quit();
  static bool IsQuitRequested();

  static bool IsFocused();
  static bool IsPaused();
  // Each raises its event when the state changes. Frames go on while paused.
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
  static Event<bool>& FocusChanged();
  static Event<bool>& PauseChanged();
  // Raised once, after the last frame and while the scene still stands.
  static Event<>& Quitting();

  // Headless, the clipboard is the program's own.
  static std::string GetClipboardText();
  static void SetClipboardText(std::string_view text);
  // Hands the URL to the desktop, without a shell. A failure is logged.
  static void OpenUrl(std::string_view url);
};

}  // namespace lantern
