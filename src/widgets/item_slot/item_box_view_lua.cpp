// The members of a view that fill its item slots.
#include "ui/addressed_member.h"
#include "ui/missing_element.h"
#include "widgets/item_slot/item_box.h"

namespace lantern {
namespace {

using Text = ItemBox::OptionalText;
using OnCreate = ItemBox::OnCreate;

void SetItemBoxActive(ItemBox& box, bool active) { box.GetHolon()->SetActive(active); }

// SetItem goes first because it empties the slot, decorations included. ShowItemDjUI goes last and
// can overrule isLock: with isLock true a nil subLevel leaves the lock shown, while any string,
// even an empty one, hides it when the box has an icon.
void FillItemBox(ItemBox& box, std::string_view atlas, std::string_view sprite, Text stack, Text strengthen,
                 Text refine, bool isLock, bool isUp, bool setNativeSize, std::string_view quality,
                 OnCreate onQuality, Text subLevel, OnCreate onSubLevel) {
  box.SetItem(atlas, sprite, stack, strengthen, refine, isLock, isUp, setNativeSize);
  box.ShowItemQuality(quality, std::move(onQuality));
  box.ShowItemDjUI(subLevel, std::move(onSubLevel));
}

void FillItemBoxAt(ViewScript& view, const ElementAddress& address, std::string_view atlas,
                   std::string_view sprite, Text stack, Text strengthen, Text refine, bool isLock, bool isUp,
                   bool setNativeSize, std::string_view quality, OnCreate onQuality, Text subLevel,
                   OnCreate onSubLevel) {
  Transform* element = view.FindElement(address);
  // A missing element ends the call here without a message from this function; an element that
  // lacks the component is reported by name below.
  if (!element) return;
  ItemBox* box = element->GetHolon()->GetComponent<ItemBox>();
  if (!LogIfMissing(box, "trf not  ItemBox Component:", element->GetName())) return;
  FillItemBox(*box, atlas, sprite, stack, strengthen, refine, isLock, isUp, setNativeSize, quality,
              std::move(onQuality), subLevel, std::move(onSubLevel));
}

// FillItemBox receives a slot already found by ByName, while FillItemBoxAt receives the address
// and does the search and the check itself.
const Kind& kItemBoxMembers = Extend<ViewScript>()
                                  .Method("SetItemBoxActive", ByName<SetItemBoxActive>)
                                  .Method("SetItemBoxItem", ByName<FillItemBox>)
                                  .Method("SetItemBoxItemByOrgin", ByOrgin<FillItemBoxAt>);

}  // namespace
}  // namespace lantern
