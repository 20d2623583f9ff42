// The scene's walk over its units, for the scene's own source files.
#pragma once

#include "engine/base/scope_exit.h"
#include "world/scene/scene.h"
#include "world/unit/unit.h"

namespace lantern {

template <class Visit, class Ahead>
void KScene::ForEachUnit(Visit&& visit, Ahead&& ahead) {
  UnitWalk walk{.outer = _walks};
  _walks = &walk;
  const ScopeExit done([&] { _walks = walk.outer; });
  for (size_t at = 0;; ++at) {
    const std::vector<std::shared_ptr<KUnit>>& units = walk.keeps ? walk.kept : _units;
    if (at >= units.size()) break;
    ahead(std::span<const std::shared_ptr<KUnit>>(units), at);
    if (!units[at]) continue;
    KUnit& unit = *units[at];
    if (unit.IsInScene(this) && !unit.IsDisposed()) visit(unit);
  }
}

}  // namespace lantern
