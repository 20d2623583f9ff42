// The bridge of item slots: the references to their twelve parts, and the widget's own operations.
#include "ui_bridge/bridge.h"
#include "widgets/item_slot/item_box.h"

namespace lantern {
namespace {

// Run as a block on the same bridge as kObject and kBehaviour, so the parts become properties of
// the item box class itself, next to the members those two bring.
void PartBlock(BridgeClass& bridge) {
  // The views point at string literals, which live as long as the program, so a name stays valid
  // after the loop is over.
  for (std::string_view part : {"Icon", "Strengthen", "Stack", "Refine", "Lock", "Title", "Up", "CoolDown",
                                "ReserveImage1", "ReserveImage2", "ReserveText1", "ReserveText2"}) {
    bridge.Property(part);
  }
}

// The initializer builds the bridge during static initialization, and nothing in this file reads
// the reference afterwards. Every operation is given by its name alone, so the compiler checks no
// spelling here: a misspelt name still compiles.
const auto& kItemBoxBridge = Bridge<ItemBox>("ItemBox")
                                 .Blocks(kObject, kBehaviour, &PartBlock)
                                 .Operation("SetEmpty")
                                 .Operation("SetIcon")
                                 .Operation("SetStrengthen")
                                 .Operation("SetStack")
                                 .Operation("SetRefine")
                                 .Operation("SetLockSprite")
                                 .Operation("SetLockActive")
                                 .Operation("SetTitleSprite")
                                 .Operation("SetTitleActive")
                                 .Operation("SetUpSprite")
                                 .Operation("SetUpActive")
                                 .Operation("SetCoolDown")
                                 .Operation("SetReserveImage1Sprite")
                                 .Operation("SetReserveImage2Sprite")
                                 .Operation("SetReserveImage1SpriteActive")
                                 .Operation("SetReserveImage2SpriteActive")
                                 .Operation("SetReserveText1Text")
                                 .Operation("SetReserveText2Text")
                                 .Operation("ShowItemQuality")
                                 .Operation("ShowUIDeco")
                                 .Operation("SetItem");

}  // namespace
}  // namespace lantern
