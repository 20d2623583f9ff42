// The glide of a paged scroll view towards the horizontal position of a page.
#pragma once

namespace lantern {

class ScrollView;

// Closes the share `smoothing` × frame time of the distance, in game time. Returns true on arrival, having
// placed the view on `target` exactly.
bool StepTowardPage(ScrollView& view, float target, float smoothing);

}  // namespace lantern
