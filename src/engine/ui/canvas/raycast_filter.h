// Lets a component turn away pointer hits on its object and on everything below it.
#pragma once

#include "engine/math/types.h"

namespace lantern {

class Camera;

class RaycastFilter {
 public:
  // The camera is null for a canvas that is drawn over the screen.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;

 protected:
  ~RaycastFilter() = default;
};

}  // namespace lantern
