// How scrolling content moves along one axis when it is stretched, springs back or coasts.
#pragma once

namespace lantern {

// How far content gives when it is pulled `overshoot` past an edge: ever less, and never a whole view.
float RubberBand(float overshoot, float viewSize);

// Both advance `speed` by a time step and return the distance covered. A speed too low to see becomes 0.

// A critically damped spring that closes `gap` in about `springSeconds`.
float SpringStep(float gap, float& speed, float springSeconds, float seconds);
// `rate` is the share of the speed that is left after a second.
float CoastStep(float& speed, float rate, float seconds);

}  // namespace lantern
