/*
 * Hands log entries to a single replaceable listener; without one, only Uncaught and ContentFault
 * leave a trace, on standard error.
 */
#include "engine/base/engine_log.h"

#include <cstdio>
#include <utility>

namespace lantern {
namespace {

// A local static is built at first use, so logging works even during the start-up of other static
// objects.
EngineLog::Listener& CurrentListener() {
  static EngineLog::Listener listener;
  return listener;
}

bool isEnabled = true;

}  // namespace

void EngineLog::Write(LogKind kind, std::string_view text, std::string_view stackTrace) {
  if (isEnabled && CurrentListener()) CurrentListener()(text, stackTrace, kind);
}

void EngineLog::Uncaught(const std::exception& error) {
  std::fprintf(stderr, "uncaught error: %s\n", error.what());
  Write(LogKind::Exception, error.what());
}

void EngineLog::ContentFault(std::string_view text) {
  std::fprintf(stderr, "uncaught error: %.*s\n", static_cast<int>(text.size()), text.data());
  // Calls the listener directly, since Write would drop the text while the log is off.
  if (CurrentListener()) CurrentListener()(text, {}, LogKind::Error);
}

void EngineLog::SetListener(Listener listener) { CurrentListener() = std::move(listener); }

void EngineLog::SetEnabled(bool enabled) { isEnabled = enabled; }

}  // namespace lantern
