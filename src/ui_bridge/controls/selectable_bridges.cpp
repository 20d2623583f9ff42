/*
 * Gives scripts the Selectable, Button, Toggle and ToggleGroup, and a sequence of all selectables
 * that needs no view or element. A script gets that sequence from a static member, and its count
 * and elements are then read from Selectable::All() at each request. The bridges themselves are
 * declared during static initialisation.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle_group.h"
#include "ui_bridge/controls/control_blocks.h"

namespace lantern {
namespace {

// Follows the controls as they are enabled and disabled.
class AllSelectables final : public Sequence {
 public:
  // One list, made on the first call, serves every caller, which works because it holds no state
  // of its own. The static pointer keeps it alive even when no script holds it.
  static std::shared_ptr<Sequence> Get() {
    static const auto list = std::make_shared<AllSelectables>();
    return list;
  }

  const Type& GetElementType() const override { return TypeOf<Selectable*>(); }
  // Asked anew each time, so the count can change while a script walks the list. An index given to
  // At must be below the count of that moment: if one of three controls drops out, only 0 and 1
  // remain valid.
  size_t Count() const override { return Selectable::All().size(); }
  Value At(size_t index) const override { return Pack(Selectable::All()[index]); }
};

const auto& kSelectableBridge = Bridge<Selectable>("Selectable")
                                    .Blocks(kSelectable)
                                    .Static("GetSelectableAllSelectables", &AllSelectables::Get);

const auto& kButtonBridge = Bridge<Button>("Button").Blocks(kSelectable, kClickAndSubmit);

const auto& kToggleBridge = Bridge<Toggle>("Toggle")
                                .Blocks(kSelectable, kClickAndSubmit, kCanvasElement)
                                .Property("Group")
                                .Property("IsOn")
                                .Property("ToggleTransition")
                                .Property("Graphic")
                                .Property("OnValueChanged");

// Takes kComponent rather than kSelectable, so words such as Interactable or Navigation are not
// offered for a group.
const auto& kToggleGroupBridge = Bridge<ToggleGroup>("ToggleGroup")
                                     .Blocks(kComponent)
                                     .Property("AllowSwitchOff")
                                     .Operation("RegisterToggle")
                                     .Operation("UnregisterToggle")
                                     .Operation("NotifyToggleOn")
                                     .Operation("AnyTogglesOn")
                                     .Operation("ActiveToggles")
                                     .Operation("SetAllTogglesOff");

}  // namespace
}  // namespace lantern
