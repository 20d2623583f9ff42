/*
 * Fills an item slot whose parts may each be missing, and animates its cool-down. Sprite setters
 * share a helper that requests the sprite from the view manager's atlases and shows the image;
 * text setters share one that writes the label and hides it when the text is empty. Decorations
 * are attached to the icon by category, so they need an icon. SetCoolDown stores a deadline in
 * real time, and OnFrame draws the share that is left until then. SetItem starts from SetEmpty, so
 * decorations have to be asked for after it.
 */
#include "widgets/item_slot/item_box.h"

#include "core/services.h"
#include "engine/base/clock.h"
#include "engine/render/texture.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "ui/sprite_atlases.h"
#include "ui/view_manager.h"

namespace lantern {
namespace {

constexpr std::string_view kQualityCategory = "ItemQuality";
constexpr std::string_view kDjCategory = "ItemDj";

void SetActive(Component* part, bool active) {
  if (part) part->GetHolon()->SetActive(active);
}

// Asks again only when the image shows another sprite, or has an older request that would replace this one.
void SetImageSprite(Image* image, std::string_view atlasName, std::string_view spriteName,
                    bool setNativeSize) {
  if (!image) return;
  SpriteAtlases& atlases = Require(Services::viewManager).GetAtlases();
  const Sprite* shown = image->GetSprite();
  const Texture* texture = shown ? shown->GetTexture() : nullptr;
  // Sprite names alone are not enough: the texture's name stands for the atlas, so the same sprite
  // name in another atlas counts as different.
  const bool isShown = texture && shown->GetName() == spriteName && texture->GetName() == atlasName;
  if (!isShown || atlases.IsWaiting(*image))
    atlases.SetImageSprite(image, atlasName, spriteName, setNativeSize);
  // Runs even when no request was made, because SetEmpty hides the image but leaves its sprite in
  // place.
  SetActive(image, true);
}

void ShowText(Text* label, ItemBox::OptionalText text, bool onlyWhenChanged) {
  if (!label) return;
  // Nil and an empty string are treated alike: the label is cleared and hidden.
  const std::string_view shown = text.value_or("");
  if (!onlyWhenChanged || label->GetText() != shown) label->SetText(shown);
  SetActive(label, !shown.empty());
}

}  // namespace

void ItemBox::SetEmpty() {
  for (Component* part : std::initializer_list<Component*>{
           Icon.Get(), Strengthen.Get(), Stack.Get(), Refine.Get(), Lock.Get(), Title.Get(), Up.Get(),
           ReserveImage1.Get(), ReserveImage2.Get(), ReserveText1.Get(), ReserveText2.Get()}) {
    SetActive(part, false);
  }
  // The sweep's object stays active and is emptied instead, so SetCoolDown need not show it again.
  if (CoolDown) CoolDown->SetFillAmount(0);
  _coolDownDeadLine = 0;
  _coolDownFullTime = 0;
  // Empty names take down both decorations; with no icon these calls do nothing.
  ShowItemQuality("", nullptr);
  ShowItemDjUI("", nullptr);
}

void ItemBox::SetIcon(std::string_view atlasName, std::string_view spriteName, bool setNativeSize) {
  SetImageSprite(Icon.Get(), atlasName, spriteName, setNativeSize);
}

void ItemBox::SetStrengthen(OptionalText text) { ShowText(Strengthen.Get(), text, true); }
void ItemBox::SetStack(OptionalText text) { ShowText(Stack.Get(), text, true); }
void ItemBox::SetRefine(OptionalText text) { ShowText(Refine.Get(), text, true); }

void ItemBox::SetLockSprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize) {
  SetImageSprite(Lock.Get(), atlasName, spriteName, setNativeSize);
}
void ItemBox::SetLockActive(bool active) { SetActive(Lock.Get(), active); }

void ItemBox::SetTitleSprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize) {
  SetImageSprite(Title.Get(), atlasName, spriteName, setNativeSize);
}
void ItemBox::SetTitleActive(bool active) { SetActive(Title.Get(), active); }

void ItemBox::SetUpSprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize) {
  SetImageSprite(Up.Get(), atlasName, spriteName, setNativeSize);
}
void ItemBox::SetUpActive(bool active) { SetActive(Up.Get(), active); }

void ItemBox::SetCoolDown(float left, float full) {
  if (!CoolDown) return;
  if (left <= 0) {
    // Forgetting the deadline too, or the next frame would draw the old sweep again.
    CoolDown->SetFillAmount(0);
    _coolDownDeadLine = 0;
    _coolDownFullTime = 0;
    return;
  }
  // With 3 left of 10 at time 100 the deadline is 103; at time 101 OnFrame draws 2 / 10, a fill of
  // 0.2.
  _coolDownDeadLine = Clock::RealTime() + left;
  _coolDownFullTime = full;
}

void ItemBox::SetReserveImage1Sprite(std::string_view atlasName, std::string_view spriteName,
                                     bool setNativeSize) {
  SetImageSprite(ReserveImage1.Get(), atlasName, spriteName, setNativeSize);
}
void ItemBox::SetReserveImage2Sprite(std::string_view atlasName, std::string_view spriteName,
                                     bool setNativeSize) {
  SetImageSprite(ReserveImage2.Get(), atlasName, spriteName, setNativeSize);
}
void ItemBox::SetReserveImage1SpriteActive(bool active) { SetActive(ReserveImage1.Get(), active); }
void ItemBox::SetReserveImage2SpriteActive(bool active) { SetActive(ReserveImage2.Get(), active); }
void ItemBox::SetReserveText1Text(OptionalText text) { ShowText(ReserveText1.Get(), text, false); }
void ItemBox::SetReserveText2Text(OptionalText text) { ShowText(ReserveText2.Get(), text, false); }

void ItemBox::ShowItemQuality(std::string_view resourceName, OnCreate callback) {
  ShowUIDeco(resourceName, std::string(kQualityCategory), true, std::move(callback));
}

void ItemBox::ShowUIDeco(std::string_view resourceName, const std::string& categoryName, bool keepReference,
                         OnCreate callback) {
  // Without an icon there is nothing to attach to, and the callback is dropped uncalled.
  if (Icon)
    KUIDecoLoadHelper::ShowDeco(resourceName, *Icon->GetTransform(), categoryName, keepReference,
                                std::move(callback));
}

void ItemBox::ShowItemDjUI(OptionalText resourceName, OnCreate callback) {
  // Nil keeps the lock and the present decoration, whereas an empty string passes on and clears
  // both.
  if (!resourceName || !Icon) return;
  SetLockActive(false);
  ShowUIDeco(*resourceName, std::string(kDjCategory), true, std::move(callback));
}

void ItemBox::SetItem(std::string_view atlasName, std::string_view spriteName, OptionalText stack,
                      OptionalText strengthen, OptionalText refine, bool isLock, bool isUp,
                      bool setNativeSize) {
  // Must come first, since it hides the parts that the calls below show again. Title, the reserve
  // parts and the cool-down stay empty until set on their own.
  SetEmpty();
  SetIcon(atlasName, spriteName, setNativeSize);
  SetStack(stack);
  SetStrengthen(strengthen);
  SetRefine(refine);
  SetLockActive(isLock);
  SetUpActive(isUp);
}

void ItemBox::OnFrame() {
  if (_coolDownDeadLine == 0) return;
  const float remaining = _coolDownDeadLine - Clock::RealTime();
  if (remaining > 0) {
    // A full time of 0 would divide by zero, so the fill is left alone.
    if (CoolDown && _coolDownFullTime != 0) CoolDown->SetFillAmount(remaining / _coolDownFullTime);
  } else if (CoolDown) {
    CoolDown->SetFillAmount(0);
  }
}

}  // namespace lantern
