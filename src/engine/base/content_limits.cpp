/*
 * Passes each text on once, by remembering those already told in a set that Report consults before
 * it picks the listener or the log.
 */
#include "engine/base/content_limits.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "engine/base/engine_log.h"

namespace lantern {
namespace {

ContentLimits::Listener& CurrentListener() {
  static ContentLimits::Listener listener;
  return listener;
}

constexpr size_t kMostRemembered = 256;

}  // namespace

void ContentLimits::Report(std::string_view text) {
  static std::unordered_set<std::string> told;
  // Forgetting everything at 256 texts bounds the memory; an old text may then be told again.
  if (told.size() >= kMostRemembered) told.clear();
  if (!told.emplace(text).second) return;
  if (CurrentListener()) return CurrentListener()(text);
  EngineLog::Warning(text);
}

void ContentLimits::SetListener(Listener listener) { CurrentListener() = std::move(listener); }

}  // namespace lantern
