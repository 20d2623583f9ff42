// Keeps an element on the world position of another, optionally offset in x and y.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace lantern {

// With an offset the element keeps z at 0; without one it takes the target's z too. It follows each frame
// only with runInUpdate, and otherwise only when told.
class CopyPosition final : public Component {
 public:
  void SetTarget(Transform* tsf);
  void CopyPos();

  void OnFrame() override {
    if (runInUpdate) CopyPos();
  }

  Handle<Transform> target;
  bool runInUpdate = false;
  float offsetX = 0;
  float offsetY = 0;
  float targetX = 0;
  float targetY = 0;
};

}  // namespace lantern
