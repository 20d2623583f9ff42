#include "engine/render/dirty_areas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace lantern {
namespace {

using Area = DirtyAreas::Area;

Area Bounds(const Area& a, const Area& b) {
  const int left = std::min(a.x, b.x);
  const int bottom = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int top = std::max(a.y + a.height, b.y + b.height);
  return {left, bottom, right - left, top - bottom};
}

// The texels that merging the two would send besides their own; below zero where they overlap.
int64_t WasteOfMerging(const Area& a, const Area& b) {
  return static_cast<int64_t>(Bounds(a, b).Texels()) - static_cast<int64_t>(a.Texels()) -
         static_cast<int64_t>(b.Texels());
}

}  // namespace

// An area joins the one that it wastes least beside, when that costs no more than sending it alone would: a
// row of glyphs placed one after the other becomes one area.
void DirtyAreas::Add(Area area) {
  if (area.width <= 0 || area.height <= 0) return;
  Area* closest = nullptr;
  int64_t least = 0;
  for (Area& other : _areas) {
    const int64_t waste = WasteOfMerging(other, area);
    if (!closest || waste < least) {
      closest = &other;
      least = waste;
    }
  }
  if (closest && least <= static_cast<int64_t>(area.Texels())) {
    *closest = Bounds(*closest, area);
    return;
  }
  _areas.push_back(area);
  if (_areas.size() > kMostAreas) MergeClosestPair();
}

void DirtyAreas::MergeClosestPair() {
  size_t first = 0;
  size_t second = 1;
  int64_t least = WasteOfMerging(_areas[0], _areas[1]);
  for (size_t i = 0; i < _areas.size(); ++i) {
    for (size_t j = i + 1; j < _areas.size(); ++j) {
      const int64_t waste = WasteOfMerging(_areas[i], _areas[j]);
      if (waste < least) {
        least = waste;
        first = i;
        second = j;
      }
    }
  }
  _areas[first] = Bounds(_areas[first], _areas[second]);
  _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(second));
}

std::vector<Area> DirtyAreas::Take() {
  std::vector<Area> areas = std::exchange(_areas, {});
  if (areas.size() < 2) return areas;
  Area bounds = areas[0];
  size_t texels = 0;
  for (const Area& area : areas) {
    bounds = Bounds(bounds, area);
    texels += area.Texels();
  }
  if (texels >= bounds.Texels()) return {bounds};
  return areas;
}

}  // namespace lantern
