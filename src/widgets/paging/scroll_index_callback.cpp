/*
 * Indexes the images and texts below a cell by path and lets scripts change them through those
 * paths. initCacheDic fills the two maps, and has to run before the text and image setters that
 * take a path, which look only there and do nothing on a miss. SetRectTransformActive and Hide
 * search the live hierarchy instead, so they need no index. The Describe table at the end gives
 * scripts these calls.
 */
#include "widgets/paging/scroll_index_callback.h"

#include "core/logger.h"
#include "core/services.h"
#include "engine/reflect/describe.h"
#include "ui/sprite_atlases.h"
#include "ui/view_manager.h"

namespace lantern {
namespace {

// The maps compare with std::less<>, so a string_view can be looked up without building a
// std::string first.
template <class T, class Map>
T* Lookup(const Map& map, std::string_view path) {
  const auto found = map.find(path);
  return found != map.end() ? found->second.Get() : nullptr;
}

}  // namespace

void ScrollIndexCallback::initCacheDic() {
  if (!_images.empty() || !_texts.empty()) return;
  // Must be set before the walk: GetFullName climbs until it meets this transform.
  m_myTransform = GetTransform();
  GetHolon()->Walk([this](Holon& holon) {
    // The cell's own image or text gets no entry, so SetEmpty hides what lies below the cell and
    // not the cell itself.
    if (&holon == GetHolon()) return true;
    const std::string path = GetFullName(*holon.GetTransform());
    // Elements with equal paths share one entry, and the one visited last keeps it.
    if (auto* image = holon.GetComponent<Image>()) _images.insert_or_assign(path, image);
    if (auto* text = holon.GetComponent<Text>()) _texts.insert_or_assign(path, text);
    return true;
  });
}

// Starts with the element's own name and puts each parent's name in front until it reaches the
// cell: "Icon" inside "Left" inside the cell gives "Left/Icon".
std::string ScrollIndexCallback::GetFullName(const Transform& currentTransform) const {
  std::string path = currentTransform.GetName();
  for (const Transform* at = currentTransform.GetParent(); at && at != m_myTransform.Get();
       at = at->GetParent()) {
    path = at->GetName() + "/" + path;
  }
  return path;
}

Image* ScrollIndexCallback::getImageByPath(std::string_view path) const {
  return Lookup<Image>(_images, path);
}

Text* ScrollIndexCallback::getTextByPath(std::string_view path) const { return Lookup<Text>(_texts, path); }

void ScrollIndexCallback::SetTextText(std::string_view path, std::string_view msg) {
  Text* text = getTextByPath(path);
  if (!text) return;
  // An unchanged text is not set again, but its visibility is still brought up to date below.
  if (text->GetText() != msg) text->SetText(msg);
  text->GetHolon()->SetActive(!msg.empty());
}

void ScrollIndexCallback::SetTextActive(std::string_view path, bool active) {
  if (Text* text = getTextByPath(path)) text->GetHolon()->SetActive(active);
}

void ScrollIndexCallback::SetImageSprite(std::string_view path, std::string_view atlasName,
                                         std::string_view spriteName, bool setNativeSize) {
  if (Image* image = getImageByPath(path)) SetImageSprite(image, atlasName, spriteName, setNativeSize);
}

void ScrollIndexCallback::SetImageSprite(Image* image, std::string_view atlasName,
                                         std::string_view spriteName, bool setNativeSize) {
  Image& target = Require(image);
  SpriteAtlases& atlases = Require(Services::viewManager).GetAtlases();
  // An older request still waiting would replace the sprite when its atlas arrives, unless this one cancels
  // it.
  if (atlases.IsWaiting(target) || !SpriteAtlases::Shows(target, atlasName, spriteName)) {
    atlases.SetImageSprite(&target, atlasName, spriteName, setNativeSize);
  }
  // Also when the sprite is already there: a reused cell's image may have been hidden by SetEmpty.
  target.GetHolon()->SetActive(true);
}

// Finds elements that carry neither image nor text, too. A path that leads nowhere is ignored.
void ScrollIndexCallback::SetRectTransformActive(std::string_view path, bool active) {
  if (Transform* found = GetTransform()->Find(path)) found->GetHolon()->SetActive(active);
}

void ScrollIndexCallback::Hide(std::string_view path) {
  if (Transform* found = GetTransform()->Find(path)) found->GetHolon()->SetActive(false);
}

void ScrollIndexCallback::SetEmpty() {
  for (const auto& [path, image] : _images) Hide(path);
  for (const auto& [path, text] : _texts) Hide(path);
}

void ScrollIndexCallback::SetItmeData(std::string_view iconname) {
  Logger::Warn("   SetItmeData   ", iconname);
  SetEmpty();
}

namespace {

using Cell = ScrollIndexCallback;

// Two functions share the name SetImageSprite. Overload picks the member that takes a path; the
// static one goes in through a lambda that accepts a cell and ignores it.
const Kind& kScrollIndexCallbackKind =
    Describe<Cell, Component>("ScrollIndexCallback")
        .Exported()
        .Method("initCacheDic", &Cell::initCacheDic)
        .Method("SetTextText", &Cell::SetTextText)
        .Method("SetTextActive", &Cell::SetTextActive)
        .Method("SetImageSprite", Overload<void(std::string_view, std::string_view, std::string_view, bool)>(
                                      &Cell::SetImageSprite))
        .Method("SetImageSprite",
                [](Cell&, Image* image, std::string_view atlasName, std::string_view spriteName,
                   bool setNativeSize) { Cell::SetImageSprite(image, atlasName, spriteName, setNativeSize); })
        .Method("SetRectTransformActive", &Cell::SetRectTransformActive)
        .Method("SetEmpty", &Cell::SetEmpty)
        .Method("SetItmeData", &Cell::SetItmeData);

}  // namespace
}  // namespace lantern
