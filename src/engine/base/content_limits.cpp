#include "engine/base/content_limits.h"

#include <utility>

#include "engine/base/engine_log.h"

namespace lantern {
namespace {

ContentLimits::Listener& CurrentListener() {
  static ContentLimits::Listener listener;
  return listener;
}

}  // namespace

void ContentLimits::Report(std::string_view text) {
  if (CurrentListener()) return CurrentListener()(text);
  EngineLog::Warning(text);
}

void ContentLimits::SetListener(Listener listener) { CurrentListener() = std::move(listener); }

}  // namespace lantern
