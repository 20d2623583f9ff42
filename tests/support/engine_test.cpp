/*
 * Gathers the errors the engine logs while a test lives and turns those not taken into failures at
 * the end.
 */
#include "support/engine_test.h"

#include <utility>

#include "engine/base/engine_log.h"
#include "engine/base/frame.h"

namespace lantern {

EngineTest::EngineTest() {
  EngineLog::SetListener([this](std::string_view text, std::string_view, LogKind kind) {
    if (kind != LogKind::Warning && kind != LogKind::Message) _errors.emplace_back(text);
  });
}

EngineTest::~EngineTest() {
  // The listener stays on through shutdown, so errors logged while the engine stops are reported
  // too.
  ShutDownEngine();
  EngineLog::SetListener(nullptr);
  for (const std::string& error : _errors) ADD_FAILURE() << "unexpected error: " << error;
}

void EngineTest::RunFrames(int count, double seconds) {
  for (int i = 0; i < count; ++i) RunFrame(seconds);
}

std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(_errors, {}); }

}  // namespace lantern
