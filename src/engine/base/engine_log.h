// The engine's own log. The application may listen to it and may switch it off.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace lantern {

enum class LogKind { Error = 0, Assertion = 1, Warning = 2, Message = 3, Exception = 4 };

// Main thread only.
class EngineLog {
 public:
  using Listener = std::function<void(std::string_view text, std::string_view stackTrace, LogKind kind)>;

  static void Write(LogKind kind, std::string_view text, std::string_view stackTrace = {});
  static void Error(std::string_view text) { Write(LogKind::Error, text); }
  static void Warning(std::string_view text) { Write(LogKind::Warning, text); }
  static void Message(std::string_view text) { Write(LogKind::Message, text); }
  // An error that nobody caught. It goes to standard error too, even while the log is off.
  static void Uncaught(const std::exception& error);
  // Content that cannot be used, such as a template with an unknown property. Its author looks for it in the
  // application's log, so the listener hears of it even while the log is off. It goes to standard error too.
  static void ContentFault(std::string_view text);

  static void SetListener(Listener listener);
  static void SetEnabled(bool enabled);
};

// Runs a callback on behalf of the frame, which must go on whatever the callback throws.
template <class Action>
void RunGuarded(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    EngineLog::Uncaught(error);
  }
}

}  // namespace lantern
