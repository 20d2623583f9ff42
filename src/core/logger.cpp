#include "core/logger.h"

#include <mutex>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/content_limits.h"
#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

struct ErrorList {
  std::mutex mutex;
  std::string joined;
  size_t count = 0;
};

// Never destroyed, since a worker thread may still log while the process ends.
ErrorList& LastErrors() {
  static auto* const errors = new ErrorList;
  return *errors;
}

thread_local bool skipLogCallback = false;
std::thread::id mainThreadId;

}  // namespace

void Logger::Init() {
  EngineLog::SetListener(&LogCallback);
  ContentLimits::SetListener([](std::string_view text) { Warn(text); });
  _level = LogLevelType::Warning;
  mainThreadId = std::this_thread::get_id();
}

void Logger::SetLogLevel(LogLevelType level) {
  if (level < LogLevelType::Silence || level > LogLevelType::Debug) level = LogLevelType::Debug;
  _level = level;
  QZE::SetLogLevel(level);
}

void Logger::WriteLine(LogLevelType type, std::string_view text) {
  if (text.empty()) return Error("WriteLog Error, string.IsNullOrEmpty(logs), trace:", GetShortStackTrace());
  if (type == LogLevelType::Error) {
    ErrorList& errors = LastErrors();
    const std::lock_guard lock(errors.mutex);
    if (errors.count < MAX_CACHED_ERRORS) {
      errors.joined += text;
      ++errors.count;
    }
  }
  QZE::Log(type, text);
}

// A script's error carries its traceback in the message; the host's own errors have none.
void Logger::Excepation(std::string_view msg, const std::exception& ex) { Error(msg, ": ", ex.what(), "\n"); }

void Logger::Asset(bool condition, std::string_view msg) {
  if (condition) return;
  Error(msg);
  throw lantern::Error(std::string(msg));
}

std::string Logger::Excerpt(std::string_view text) {
  constexpr size_t kKept = 256;
  if (text.size() <= kKept) return std::string(text);
  return fmt::format("{}... ({} bytes)", text.substr(0, kKept), text.size());
}

std::optional<std::string> Logger::TakeLastErrors() {
  ErrorList& errors = LastErrors();
  const std::lock_guard lock(errors.mutex);
  if (std::exchange(errors.count, 0) == 0) return std::nullopt;
  return std::exchange(errors.joined, {});
}

void Logger::LogCallback(std::string_view condition, std::string_view stackTrace, LogKind type) {
  if (skipLogCallback) return;
  switch (type) {
    case LogKind::Error:
    case LogKind::Assertion:
    case LogKind::Exception: return Error(condition, stackTrace);
    case LogKind::Warning: return Warn(condition);
    case LogKind::Message: return Info(condition);
  }
}

void Logger::CallVantaDebug(LogLevelType type, std::string_view log) {
  skipLogCallback = true;
  const ScopeExit restore([] { skipLogCallback = false; });
  const bool onMainThread = std::this_thread::get_id() == mainThreadId;
  const std::string text = onMainThread ? fmt::format("[{}]{}", Clock::Frame(), log) : std::string(log);
  switch (type) {
    case LogLevelType::Error: return EngineLog::Error(text);
    case LogLevelType::Warning: return EngineLog::Warning(text);
    default: return EngineLog::Message(text);
  }
}

void Logger::AppendNumber(std::string& text, float number) { text += NumberText(number); }
void Logger::AppendNumber(std::string& text, double number) { text += NumberText(number); }

}  // namespace lantern
