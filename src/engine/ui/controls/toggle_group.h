// A list of toggles of which at most one is on.
#pragma once

#include <vector>

#include "engine/ui/controls/toggle.h"

namespace lantern {

class ToggleGroup final : public Component {
 public:
  // These two change the member list only, and ignore null.
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool Contains(const Toggle* toggle) const;

  // Switches every other member off. Throws when the toggle is no member.
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
  // The members that are on, in the order in which they joined.
  std::vector<Toggle*> GetActiveToggles() const;
  // Works whatever `allowSwitchOff` says.
  void SetAllTogglesOff();
  bool MayAllBeOff() const { return allowSwitchOff || _switchingAllOff; }

  bool allowSwitchOff = false;

 private:
  void SwitchOffAllBut(const Toggle* kept);

  std::vector<Handle<Toggle>> _members;
  bool _switchingAllOff = false;
};

}  // namespace lantern
