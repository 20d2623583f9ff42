// Everything that wants to be drawn, in draw order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/drawable.h"

namespace lantern {

class DrawList {
 public:
  // Takes in the drawables and their places as they stand now.
  void Collect();

  // Each draws its share of what was collected.
  void DrawWorld(const Camera& camera, Batcher& batcher) const;
  void DrawOverlays(Batcher& batcher) const;

 private:
  struct Entry {
    int64_t layerAndOrder;
    int instanceId;
    DrawPlace::Space space;
    const Camera* onlyCamera;
    Drawable* drawable;
  };

  static bool DrawsEarlier(const Entry& first, const Entry& second);
  void SortNearlySorted();

  std::vector<Entry> _entries;
  std::vector<Entry> _moved;  // kept between frames, so that a steady frame allocates nothing
};

}  // namespace lantern
