// Stretches its element over the whole screen.
#pragma once

#include "engine/scene/component.h"

namespace lantern {

class FullScreen final : public Component {
 public:
  // The size is absolute: it stays until the next call, whatever the parent or the screen does.
  void Adapt();
  void OnStart() override { Adapt(); }

  // Pixels beyond the right and the top edge.
  int Expand = 0;
};

}  // namespace lantern
