// A button whose colour tint also fades a list of extra graphics, such as its icon and label.
#pragma once

#include <vector>

#include "engine/ui/controls/button.h"

namespace lantern {

class MButton final : public Button {
 public:
  // Null entries are skipped.
  std::vector<Handle<Graphic>> OtherGraphics;

 protected:
  void DoStateTransition(State state, bool instant) override;
  // Without a target graphic nothing fades, the extra graphics included.
  void StartColorTween(Color tint, bool instant) override;
};

}  // namespace lantern
