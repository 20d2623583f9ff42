// The blocks of members that most bridge classes repeat.
#include "engine/scene/holon.h"
#include "ui_bridge/bridge.h"

namespace lantern {
namespace {

// The flags miss as an enumeration does.
enum class HideFlags : int {};

// A kind may have a stricter test of its own, as a scroll view does.
bool IsActive(Component& component) {
  const auto ownTest = component.GetKind().FindFunctions("IsActive");
  const Value self = Pack(component);
  return ownTest.empty() ? component.IsActiveAndEnabled() : (*ownTest.front())(&self).GetBool();
}

}  // namespace

constinit const BridgeClass::Block kObject = [](BridgeClass& bridge) {
  bridge.Getter("Transform")
      .Getter("Holon")
      .Property("Tag")
      .Property("Name")
      .Property(
          "HideFlags", [](Component& self) { return HideFlags(self.GetHideFlags()); },
          [](Component& self, int flags) { self.SetHideFlags(flags); });
};

constinit const BridgeClass::Block kBehaviour = [](BridgeClass& bridge) {
  bridge.Property("Enabled").Getter("IsActiveAndEnabled");
};

constinit const BridgeClass::Block kComponent = [](BridgeClass& bridge) {
  bridge.Blocks(kObject, kBehaviour)
      .Operation("IsActive", &IsActive)
      .Operation("IsDestroyed", [](Component& self) { return self.IsDestroyed(); });
};

constinit const BridgeClass::Block kLayoutInput = [](BridgeClass& bridge) {
  bridge.Property("MinWidth")
      .Property("PreferredWidth")
      .Property("FlexibleWidth")
      .Property("MinHeight")
      .Property("PreferredHeight")
      .Property("FlexibleHeight")
      .Property("LayoutPriority")
      .Operation("CalculateLayoutInputHorizontal")
      .Operation("CalculateLayoutInputVertical");
};

constinit const BridgeClass::Block kLayoutController = [](BridgeClass& bridge) {
  bridge.Operation("SetLayoutHorizontal").Operation("SetLayoutVertical");
};

}  // namespace lantern
