// The parts of a picture that were written since its copy on the graphics device was last brought up to date.
#pragma once

#include <cstddef>
#include <vector>

namespace lantern {

// A few rectangles, merged as they come, so that what goes to the device stays close to what was written
// however far apart the writes lie: glyphs that land all over a large atlas send their own texels rather than
// every row between the first and the last.
class DirtyAreas {
 public:
  struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    size_t Texels() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    bool operator==(const Area&) const = default;
  };

  // An empty area is ignored.
  void Add(Area area);
  bool IsEmpty() const { return _areas.empty(); }
  // What to send, and nothing afterwards. The areas may overlap, yet never cover more than their bounds.
  std::vector<Area> Take();

 private:
  // Each area more costs a call to the device, and a merge the texels between two areas.
  static constexpr size_t kMostAreas = 32;

  void MergeClosestPair();

  std::vector<Area> _areas;
};

}  // namespace lantern
