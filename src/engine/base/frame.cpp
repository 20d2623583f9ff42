/*
 * Keeps the functions that static hooks register, one list for each phase and one for shutdown,
 * and calls them in that order through RunGuarded. Objects destroyed on the way keep their memory
 * until the ObjectTable::Collect that ends a frame or the shutdown.
 */
#include "engine/base/frame.h"

#include <array>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/engine_log.h"
#include "engine/base/object.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

using Steps = std::vector<void (*)()>;

// Constant-initialized, because hooks in other source files push into it during static
// initialization, whose order between files is not fixed.
constinit std::array<Steps, static_cast<size_t>(FramePhase::Count)> phases;
constinit Steps shutdownSteps;

const FrameHook kDestruction(FramePhase::Destruction, &DestroyQueued);

void DestroyScene() {
  // Oldest first, so that the application's own object takes its leave while the rest is still there.
  while (!Holon::Roots().empty()) {
    // A copy, since destroying a root may change the list. A root that went with an earlier one is
    // still in memory, and DestroyNow passes it over.
    const std::vector<Holon*> roots(Holon::Roots().begin(), Holon::Roots().end());
    for (Holon* root : roots) DestroyNow(root);
  }
}

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*step)()) { phases[static_cast<size_t>(phase)].push_back(step); }

ShutdownHook::ShutdownHook(void (*release)()) { shutdownSteps.push_back(release); }

void RunFrame(double realSeconds) {
  Clock::Advance(realSeconds);
  for (const Steps& steps : phases) {
    for (const auto step : steps) RunGuarded(step);
  }
  DestroyQueued();
  ObjectTable::Collect();
}

void ShutDownEngine() {
  DestroyScene();
  for (const auto release : shutdownSteps) RunGuarded(release);
  // A release hook may have made new objects.
  DestroyScene();
  ObjectTable::Collect();
}

}  // namespace lantern
