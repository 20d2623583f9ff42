// The scene's walk over its units, for the scene's own source files.
#pragma once

#include "engine/base/scope_exit.h"
#include "world/scene/scene.h"
#include "world/unit/unit.h"

namespace lantern {

template <class Visit>
void KScene::ForEachUnit(Visit&& visit) {
  std::vector<std::shared_ptr<KUnit>> nested;
  const bool wasWalking = std::exchange(_walking, true);
  std::vector<std::shared_ptr<KUnit>>& units = wasWalking ? nested : _snapshot;
  units.assign(_units.begin(), _units.end());
  const ScopeExit done([&] {
    units.clear();
    _walking = wasWalking;
  });
  for (const std::shared_ptr<KUnit>& unit : units) {
    if (unit->IsInScene(this) && !unit->IsDisposed()) visit(*unit);
  }
}

}  // namespace lantern
