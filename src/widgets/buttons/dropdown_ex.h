// A drop-down that can report a re-pick of the selected item, and that sizes its open list to its items.
#pragma once

#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"

namespace lantern {

class DropdownEx final : public Dropdown {
 public:
  void OnPointerClick(PointerEventData* event) override;
  // An item's toggle has changed.
  void OnSelectItemEx(Toggle* toggle);

  bool m_AlwaysCallback = false;
  float UpAndDownOffsetValue = 14;
};

}  // namespace lantern
