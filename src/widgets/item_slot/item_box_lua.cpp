/*
 * Registers the item slot with the reflection layer, so that its parts can be filled in and its
 * operations called by name. The work is done by the one static initializer below, and nothing
 * here is called directly. The registered names are strings apart from the C++ ones: renaming a
 * member in the class leaves the name seen outside unchanged.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "widgets/item_slot/item_box.h"

namespace lantern {
namespace {

// Defaults fills parameters from the end: SetIcon with two arguments gets a setNativeSize of
// false, and ShowUIDeco with two gets a keepReference of false and no callback. SetItem has none,
// so its eight arguments are all to be given. Reordering the C++ parameters changes what existing
// calls mean.
const Kind& kItemBoxKind =
    Describe<ItemBox, Component>("ItemBox")
        .Exported()
        .Field("Icon", &ItemBox::Icon)
        .Field("Strengthen", &ItemBox::Strengthen)
        .Field("Stack", &ItemBox::Stack)
        .Field("Refine", &ItemBox::Refine)
        .Field("Lock", &ItemBox::Lock)
        .Field("Title", &ItemBox::Title)
        .Field("Up", &ItemBox::Up)
        .Field("CoolDown", &ItemBox::CoolDown)
        .Field("ReserveImage1", &ItemBox::ReserveImage1)
        .Field("ReserveImage2", &ItemBox::ReserveImage2)
        .Field("ReserveText1", &ItemBox::ReserveText1)
        .Field("ReserveText2", &ItemBox::ReserveText2)
        .Method("SetEmpty", &ItemBox::SetEmpty)
        .Method("SetIcon", &ItemBox::SetIcon, Defaults(false))
        .Method("SetStrengthen", &ItemBox::SetStrengthen)
        .Method("SetStack", &ItemBox::SetStack)
        .Method("SetRefine", &ItemBox::SetRefine)
        .Method("SetLockSprite", &ItemBox::SetLockSprite, Defaults(false))
        .Method("SetLockActive", &ItemBox::SetLockActive)
        .Method("SetTitleSprite", &ItemBox::SetTitleSprite, Defaults(false))
        .Method("SetTitleActive", &ItemBox::SetTitleActive)
        .Method("SetUpSprite", &ItemBox::SetUpSprite, Defaults(false))
        .Method("SetUpActive", &ItemBox::SetUpActive)
        .Method("SetCoolDown", &ItemBox::SetCoolDown)
        .Method("SetReserveImage1Sprite", &ItemBox::SetReserveImage1Sprite, Defaults(false))
        .Method("SetReserveImage2Sprite", &ItemBox::SetReserveImage2Sprite, Defaults(false))
        .Method("SetReserveImage1SpriteActive", &ItemBox::SetReserveImage1SpriteActive)
        .Method("SetReserveImage2SpriteActive", &ItemBox::SetReserveImage2SpriteActive)
        .Method("SetReserveText1Text", &ItemBox::SetReserveText1Text)
        .Method("SetReserveText2Text", &ItemBox::SetReserveText2Text)
        .Method("ShowItemQuality", &ItemBox::ShowItemQuality, Defaults(nullptr))
        .Method("ShowUIDeco", &ItemBox::ShowUIDeco, Defaults(false, nullptr))
        .Method("ShowItemDjUI", &ItemBox::ShowItemDjUI, Defaults(nullptr))
        .Method("SetItem", &ItemBox::SetItem);

}  // namespace
}  // namespace lantern
