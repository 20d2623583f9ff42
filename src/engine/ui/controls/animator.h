// The animator of a UI element, to which controls report their states.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/holon.h"

namespace lantern {

// It records which triggers are set, and plays nothing.
class Animator final : public Component {
 public:
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const;

 private:
  std::vector<std::string> _triggers;
};

}  // namespace lantern
