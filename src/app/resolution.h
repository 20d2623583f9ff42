// Chooses the resolution at which the game is drawn: about 720 pixels high, and at least 1280 wide.
#pragma once

namespace lantern {

void AdaptResolution();

}  // namespace lantern
