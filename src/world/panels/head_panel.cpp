/*
 * Gives scripts index-based control over the labels, images, holons and animations listed in a
 * head panel. An indexed call goes through a getter, which turns the list's handle into a pointer
 * or logs why it cannot, and the setter then acts on that pointer or stops. Sorting calls go
 * instead to the panel's canvas, which is looked up on demand and cached. The reflection table
 * here and the one in head_panel_count_downs.cpp together describe the class.
 */
#include "world/panels/head_panel.h"

#include <fmt/format.h>

#include "core/color_util.h"
#include "core/services.h"
#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/holon.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "ui/view_manager.h"
#include "widgets/sprite_animation/nvui_sprite_animation.h"
#include "widgets/time_labels/auto_count_down_label.h"

namespace lantern {
namespace {

using SetImage = void (HeadPanel::*)(int, std::string_view, std::string_view, bool);
using SetGivenImage = void (HeadPanel::*)(Image*, std::string_view, std::string_view, bool);

// The casts choose between overloads: GetHolon also exists without an index, inherited from
// Component, and SetImageSprite takes either an index or an image. Both forms of SetImageSprite
// are registered under one name. A method added to the class stays out of this table until it gets
// an entry here or in the count-downs' table.
const Kind& kHeadPanelKind =
    Describe<HeadPanel, Component>("HeadPanel")
        .Exported()
        .Field("resName", &HeadPanel::resName)
        .Field("texts", &HeadPanel::texts)
        .Field("images", &HeadPanel::images)
        .Field("holons", &HeadPanel::holons)
        .Field("autoCountDowns", &HeadPanel::autoCountDowns)
        .Field("nvuiSpriteAnimations", &HeadPanel::nvuiSpriteAnimations)
        .Field("depthOffset", &HeadPanel::depthOffset)
        .Field("needUpdateSortingOrder", &HeadPanel::needUpdateSortingOrder)
        .ReadOnly("canvas", &HeadPanel::GetCanvas)
        .Method("GetText", &HeadPanel::GetText)
        .Method("GetImage", &HeadPanel::GetImage)
        .Method("GetHolon", static_cast<Holon* (HeadPanel::*)(int) const>(&HeadPanel::GetHolon))
        .Method("GetAutoCountDown", &HeadPanel::GetAutoCountDown)
        .Method("GetNVUISpriteAnimation", &HeadPanel::GetNVUISpriteAnimation)
        .Method("SetTextActive", &HeadPanel::SetTextActive)
        .Method("SetLabelText", &HeadPanel::SetLabelText)
        .Method("SetLabelColor", &HeadPanel::SetLabelColor)
        .Method("SetLabelSize", &HeadPanel::SetLabelSize)
        .Method("SetImageActive", &HeadPanel::SetImageActive)
        .Method("SetImageSprite", static_cast<SetImage>(&HeadPanel::SetImageSprite))
        .Method("SetImageSprite", static_cast<SetGivenImage>(&HeadPanel::SetImageSprite))
        .Method("SetImageType", &HeadPanel::SetImageType)
        .Method("SetImageFillMethod", &HeadPanel::SetImageFillMethod)
        .Method("SetImageFillOrigin", &HeadPanel::SetImageFillOrigin)
        .Method("SetImageFillAmount", &HeadPanel::SetImageFillAmount)
        .Method("SetImageSize", &HeadPanel::SetImageSize)
        .Method("SetImageColor", &HeadPanel::SetImageColor)
        .Method("SetHolonActive", &HeadPanel::SetHolonActive)
        .Method("ChangeHolonsActive", &HeadPanel::ChangeHolonsActive)
        .Method("SetHolonsActive", &HeadPanel::SetHolonsActive)
        .Method("SetHolonSiblingIndex", &HeadPanel::SetHolonSiblingIndex)
        .Method("SetHolonLocalScale", &HeadPanel::SetHolonLocalScale)
        .Method("SetNVUISpriteAnimationActive", &HeadPanel::SetNVUISpriteAnimationActive)
        .Method("ShowDeco", &HeadPanel::ShowDeco)
        .Method("SetSortingLayerName", &HeadPanel::SetSortingLayerName)
        .Method("SetSortingOrder", &HeadPanel::SetSortingOrder)
        .Method("SetDirty", &HeadPanel::SetDirty);

// What a getter writes for a bad index, and for an empty entry ({0} the panel, {1} the index).
struct ListWords {
  // Logged as it stands, with no placeholders filled in.
  std::string_view outside;
  // For a panel named "Boss" and index 2, "text is null in {0}, index:{1}" becomes "text is null
  // in Boss, index:2".
  std::string_view empty;
};

// Shared by the five indexed getters. With three entries, indexes 0 to 2 are looked up, while -1
// and 3 log the first message and give null. The pointer is borrowed from the handle, so the
// caller does not own it.
template <class T>
T* EntryAt(const HeadPanel& panel, const std::vector<Handle<T>>& list, int index, const ListWords& words) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    EngineLog::Error(words.outside);
    return nullptr;
  }
  T* entry = list[index].Get();
  // The format string arrives at run time, so fmt has to be told not to check it while compiling.
  if (!entry) EngineLog::Error(fmt::format(fmt::runtime(words.empty), panel.GetHolon()->GetName(), index));
  return entry;
}

// Switches the holon that carries the component, not the component alone. Null is passed over
// quietly, because the getter that produced it has already logged the reason.
void SetShown(Component* component, bool shown) {
  if (component) component->GetHolon()->SetActive(shown);
}

void SetShown(Holon* holon, bool shown) {
  if (holon) holon->SetActive(shown);
}

// A script's bit operations give a colour with its top bit set as a negative number.
Color OfArgb(int64_t argb) { return ColorUtil::FromHexARGB(static_cast<uint32_t>(argb)); }

// An atlas is named by its bundle, "<name>atlas.kui", and its texture by the name alone.
bool IsAtlasTexture(const Texture* texture, std::string_view atlasName) {
  // An image may show a sprite that has no texture; that counts as a different atlas.
  if (!texture) return false;
  const std::string& name = texture->GetName();
  // For the atlas "unitatlas.kui" both "unitatlas.kui" and "unitatlas" match. Only the part after
  // the last dot is cut, and a name without a dot is compared whole, since rfind then gives npos.
  return name == atlasName || name == atlasName.substr(0, atlasName.rfind('.'));
}

}  // namespace

Text* HeadPanel::GetText(int index) const {
  return EntryAt(*this, texts, index, {"index >= texts.Length", "text is null in {0}, index:{1}"});
}

// A log line about "sprites.Length" comes from here and concerns `images`.
Image* HeadPanel::GetImage(int index) const {
  return EntryAt(*this, images, index, {"index >= sprites.Length", "image is null in {0}, index:{1}"});
}

// Not to be confused with the inherited GetHolon(), which gives the panel's own holon and is what
// the error message names.
Holon* HeadPanel::GetHolon(int index) const {
  return EntryAt(*this, holons, index, {"index >= holons.Length", "go is null in {0}, index:{1}"});
}

AutoCountDownLabel* HeadPanel::GetAutoCountDown(int index) const {
  return EntryAt(*this, autoCountDowns, index,
                 {"index >= autoCountDowns.Length", "AutoCountDownLabel is null in {0}, index:{1}"});
}

NVUISpriteAnimation* HeadPanel::GetNVUISpriteAnimation(int index) const {
  return EntryAt(*this, nvuiSpriteAnimations, index,
                 {"index >= nvuiSpriteAnimations.Length", "NVUISpriteAnimation is null in {0}, index:{1}"});
}

void HeadPanel::SetTextActive(int index, bool active) { SetShown(GetText(index), active); }

void HeadPanel::SetLabelText(int index, std::string_view value) {
  Text* text = GetText(index);
  if (!text) return;
  text->SetText(value);
  // Must follow SetText, as the rebuild has to measure the new text.
  LayoutRebuilder::RebuildNow(text->GetRectTransform());
}

// The packed colour is 64 bits wide so that both spellings of a value fit: 4294967295 and -1 both
// become 0xFFFFFFFF. No layout is rebuilt, unlike for text and size.
void HeadPanel::SetLabelColor(int index, int64_t argb) {
  if (Text* text = GetText(index)) text->SetColor(OfArgb(argb));
}

void HeadPanel::SetLabelSize(int index, int size) {
  Text* text = GetText(index);
  if (!text) return;
  text->SetFontSize(size);
  LayoutRebuilder::RebuildNow(text->GetRectTransform());
}

void HeadPanel::SetImageActive(int index, bool active) { SetShown(GetImage(index), active); }

// Resolves the index, then leaves the rest to the overload that takes an image.
void HeadPanel::SetImageSprite(int index, std::string_view atlasName, std::string_view spriteName,
                               bool setNaviveSize) {
  if (Image* image = GetImage(index)) SetImageSprite(image, atlasName, spriteName, setNaviveSize);
}

// Null is ignored without a log entry, unlike a bad index in the other overload.
void HeadPanel::SetImageSprite(Image* image, std::string_view atlasName, std::string_view spriteName,
                               bool setNaviveSize) {
  if (!image) return;
  const Sprite* shown = image->GetSprite();
  // The sprite's name alone is not enough, since two atlases may use the same one. On a match
  // nothing at all is requested, so `setNaviveSize` has no effect in that case.
  if (shown && shown->GetName() == spriteName && IsAtlasTexture(shown->GetTexture(), atlasName)) return;
  Require(Services::viewManager).GetAtlases().SetImageSprite(image, atlasName, spriteName, setNaviveSize);
}

// The integer is cast without a range check, so the caller must pass a value of Image::Type. The
// same holds for SetImageFillMethod and its enumeration.
void HeadPanel::SetImageType(int index, int type) {
  if (Image* image = GetImage(index)) image->SetType(static_cast<Image::Type>(type));
}

void HeadPanel::SetImageFillMethod(int index, int method) {
  if (Image* image = GetImage(index)) image->SetFillMethod(static_cast<Image::FillMethod>(method));
}

void HeadPanel::SetImageFillOrigin(int index, int origin) {
  if (Image* image = GetImage(index)) image->SetFillOrigin(origin);
}

// The amount is passed on as given, with no clamping here.
void HeadPanel::SetImageFillAmount(int index, float amount) {
  if (Image* image = GetImage(index)) image->SetFillAmount(amount);
}

void HeadPanel::SetImageSize(int index, const std::optional<std::vector<int>>& size) {
  Image* image = GetImage(index);
  if (!image) return;
  // The image is fetched first, so a bad index logs only the getter's message and the size is not
  // examined. A missing list and one of the wrong length have separate messages.
  if (!size) return EngineLog::Error("SetImageAnchoredSize Error, size == null");
  if (size->size() != 2) return EngineLog::Error("SetImageAnchoredSize Error, size.Length != 2");
  if (RectTransform* rect = image->GetRectTransform()) {
    // A list of 120 and 40 becomes the size delta (120, 40).
    rect->SetSizeDelta(Vector2(static_cast<float>((*size)[0]), static_cast<float>((*size)[1])));
  }
}

void HeadPanel::SetImageColor(int index, int64_t argb) {
  if (Image* image = GetImage(index)) image->SetColor(OfArgb(argb));
}

void HeadPanel::SetHolonActive(int index, bool active) { SetShown(GetHolon(index), active); }

void HeadPanel::ChangeHolonsActive(const std::optional<std::vector<int>>& show,
                                   const std::optional<std::vector<int>>& hide) {
  // A missing list counts as an empty one. Each index goes through the getter, so a bad one is
  // logged and the remaining ones are still handled.
  for (const int index : show.value_or(std::vector<int>())) SetHolonActive(index, true);
  for (const int index : hide.value_or(std::vector<int>())) SetHolonActive(index, false);
}

void HeadPanel::SetHolonsActive(const std::optional<std::vector<int>>& show) {
  // Walks a copy, so a change to `holons` while holons are being switched cannot invalidate the
  // loop. The handles are read directly rather than through GetHolon, so empty entries are skipped
  // without an error.
  for (const Handle<Holon>& holon : std::vector(holons)) SetShown(holon.Get(), false);
  // Runs after everything is hidden, so a listed holon that was already visible is switched off
  // and on again.
  for (const int index : show.value_or(std::vector<int>())) SetHolonActive(index, true);
}

void HeadPanel::SetHolonSiblingIndex(int index, int siblingIndex) {
  if (Holon* holon = GetHolon(index)) holon->GetTransform()->SetSiblingIndex(siblingIndex);
}

// Checks in the same order as SetImageSize: the holon, then the presence of the list, then its
// length. The values 1.5, 1.5, 1 scale x and y by half as much again and leave z alone.
void HeadPanel::SetHolonLocalScale(int index, const std::optional<std::vector<float>>& scale) {
  Holon* holon = GetHolon(index);
  if (!holon) return;
  if (!scale) return EngineLog::Error("SetHolonLocalScale Error, scale == null");
  if (scale->size() != 3) return EngineLog::Error("SetHolonLocalScale Error, scale.Length != 3");
  holon->GetTransform()->SetLocalScale({(*scale)[0], (*scale)[1], (*scale)[2]});
}

void HeadPanel::SetNVUISpriteAnimationActive(int index, bool active) {
  SetShown(GetNVUISpriteAnimation(index), active);
}

// Hands over the panel's own transform along with the request. `onCreate` is taken by value and
// moved on, so it is not copied a second time.
void HeadPanel::ShowDeco(std::string_view resourceName, const std::string& categoryName, bool keepReference,
                         KUIDecoLoadHelper::OnCreate onCreate) {
  KUIDecoLoadHelper::ShowDeco(resourceName, *GetTransform(), categoryName, keepReference,
                              std::move(onCreate));
}

void HeadPanel::SetSortingLayerName(std::string_view layerName) {
  if (Canvas* canvas = GetCanvas()) canvas->SetSortingLayerName(layerName);
}

// With a `depthOffset` of 5, an order of 100 puts the canvas at 105. The offset is read only
// during this call, so a later change to it needs another call to take effect.
void HeadPanel::SetSortingOrder(int mainPartOrder) {
  if (Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(mainPartOrder + depthOffset);
}

// Only marks the panel for a rebuild, where the label setters rebuild their own rectangle at once.
void HeadPanel::SetDirty() { LayoutRebuilder::MarkForRebuild(GetRectTransform()); }

Canvas* HeadPanel::GetCanvas() {
  // An empty handle triggers a new lookup, so a canvas added later is still found. A panel without
  // one repeats the lookup on each call.
  if (!_canvas) _canvas = GetHolon()->GetComponent<Canvas>();
  return _canvas.Get();
}

}  // namespace lantern
