// The levelled logger that every subsystem writes to.
#pragma once

#include <atomic>
#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/engine_log.h"
#include "script/qze.h"

namespace lantern {

// The writers join their parts without a separator: `Logger::Error("no view ", name, " on layer ", 3)`.
// A part is a text, an optional text, a character, a number or a flag. Any thread may write.
class Logger {
 public:
  static constexpr size_t MAX_CACHED_ERRORS = 10;

  // Starts to capture the engine's log, at level Warning.
  static void Init();
  static LogLevelType GetLogLevel() { return _level.load(std::memory_order_relaxed); }
  // An undefined level means Debug.
  static void SetLogLevel(LogLevelType level);

  static void Error(const auto&... parts) { WriteLog(LogLevelType::Error, parts...); }
  static void Warn(const auto&... parts) { WriteLog(LogLevelType::Warning, parts...); }
  static void Info(const auto&... parts) { WriteLog(LogLevelType::Info, parts...); }
  static void Debug(const auto&... parts) { WriteLog(LogLevelType::Debug, parts...); }
  static void WriteLog(LogLevelType type, const auto&... parts) {
    if (GetLogLevel() < type) return;
    std::string text;
    (Append(text, parts), ...);
    WriteLine(type, text);
  }

  static void Excepation(std::string_view msg, const std::exception& ex);
  // Logs and throws the message unless the condition holds.
  static void Asset(bool condition, std::string_view msg);
  // Runs an action, and logs what it throws under the given context. False when it threw.
  static bool Guard(std::string_view context, auto&& action) {
    try {
      action();
      return true;
    } catch (const std::exception& error) {
      Excepation(context, error);
      return false;
    }
  }

  // The start of a text from elsewhere, such as a server's answer, so that a huge one cannot fill the log.
  static std::string Excerpt(std::string_view text);

  // The first errors since the last call, joined; nothing when there were none.
  static std::optional<std::string> TakeLastErrors();
  // "Class.Method;" for each caller whose name is known, from the nearest outward.
  static std::string GetShortStackTrace();

  static void LogCallback(std::string_view condition, std::string_view stackTrace, LogKind type);
  // Echoes a text to the engine's log without capturing it again.
  static void CallVantaDebug(LogLevelType type, std::string_view log);

 private:
  static void WriteLine(LogLevelType type, std::string_view text);

  template <class Part>
  static void Append(std::string& text, const Part& part) {
    if constexpr (std::same_as<Part, bool>) {
      text += part ? "True" : "False";
    } else if constexpr (std::floating_point<Part>) {
      AppendNumber(text, part);
    } else if constexpr (std::integral<Part> && !std::same_as<Part, char>) {
      text += std::to_string(part);
    } else if constexpr (requires { part.has_value(); }) {
      if (part) Append(text, *part);
    } else {
      text += part;
    }
  }
  static void AppendNumber(std::string& text, float number);
  static void AppendNumber(std::string& text, double number);

  static inline std::atomic<LogLevelType> _level = LogLevelType::Debug;
};

}  // namespace lantern
