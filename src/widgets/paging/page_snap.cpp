#include "widgets/paging/page_snap.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/math/scalar.h"
#include "engine/ui/controls/scroll_view.h"

namespace lantern {
namespace {

constexpr float kArrived = 0.00013f;

}  // namespace

bool StepTowardPage(ScrollView& view, float target, float smoothing) {
  const float before = view.GetNormalizedPosition(0);
  const float wanted = Lerp(before, target, Clock::Delta() * smoothing);
  view.SetNormalizedPosition(0, wanted);
  const float after = view.GetNormalizedPosition(0);
  // The view ignores moves too small to see, and the end of the glide may be made of them.
  const bool stalled = wanted != before && after == before;
  if (std::abs(after - target) >= kArrived && !stalled) return false;
  view.SetNormalizedPosition(0, target);
  return true;
}

}  // namespace lantern
