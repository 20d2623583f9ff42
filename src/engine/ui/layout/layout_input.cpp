#include "engine/ui/layout/layout_input.h"

#include <algorithm>
#include <limits>

#include "engine/ui/layout/layout_component.h"

namespace lantern {
namespace {

// The best offer so far for one size.
struct Bid {
  int priority = std::numeric_limits<int>::min();
  float size = 0;

  void Offer(int offeredPriority, float offeredSize) {
    if (!(offeredSize >= 0) || offeredPriority < priority) return;
    size = offeredPriority > priority ? offeredSize : std::max(size, offeredSize);
    priority = offeredPriority;
  }
};

}  // namespace

LayoutSizes GetLayoutSizes(RectTransform& element, int axis) {
  Bid min, preferred, flexible;
  ForEachEnabled<LayoutInput>(element, [&](LayoutInput& input) {
    const int priority = input.GetLayoutPriority();
    min.Offer(priority, axis == 0 ? input.GetMinWidth() : input.GetMinHeight());
    preferred.Offer(priority, axis == 0 ? input.GetPreferredWidth() : input.GetPreferredHeight());
    flexible.Offer(priority, axis == 0 ? input.GetFlexibleWidth() : input.GetFlexibleHeight());
  });
  return {min.size, std::max(min.size, preferred.size), flexible.size};
}

}  // namespace lantern
