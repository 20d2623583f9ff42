// Tells host code that a scene object has been destroyed.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/holon.h"

namespace lantern {

class DestoryListener final : public Component {
 public:
  static DestoryListener* Get(Holon& holon) { return holon.GetOrAddComponent<DestoryListener>(); }
  // Actions run once, in the order they were added. A clone gets none of them.
  static void AddListener(Holon& holon, Callback<void()> action);

  void OnDestroy() override;

 private:
  Event<> _destroyAction;
};

}  // namespace lantern
