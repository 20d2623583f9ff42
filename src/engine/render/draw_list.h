// Everything that wants to be drawn, in draw order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/drawable.h"

namespace lantern {

// The records of the drawables stay in last frame's draw order between frames, so that a frame in which
// little moved sorts them in about one pass.
class DrawList {
 public:
  // Takes in the drawables and their places as they stand now.
  void Collect();

  // Each draws its share of what was collected.
  void DrawWorld(const Camera& camera, Batcher& batcher) const;
  void DrawOverlays(Batcher& batcher) const;

 private:
  static bool DrawsEarlier(const DrawRecord& first, const DrawRecord& second);
  void SortNearlySorted(std::vector<DrawRecord>& records);

  // These two are kept between frames, so that a steady frame allocates nothing.
  std::vector<DrawRecord> _moved;
  std::vector<size_t> _overlays;  // where they stand among the records
  uint64_t _seenLayoutChanges = UINT64_MAX;
  uint32_t _seenLayerVersion = UINT32_MAX;
  bool _hadSubtrees = false;
};

}  // namespace lantern
