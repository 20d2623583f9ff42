#include "engine/ui/controls/dropdown_list.h"

#include <algorithm>

#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/rect_flip.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_element.h"

namespace lantern {
namespace {

constexpr int kListSortingOrder = 30000;

// The selection lies on an item while the list is open, so that is where the cancel key arrives.
class DropdownItem final : public Component, public CancelHandler {
 public:
  void OnCancel(BaseEventData* event) override {
    if (Dropdown* dropdown = GetHolon()->GetComponentInParent<Dropdown>()) dropdown->OnCancel(event);
  }
};

const Kind& kDropdownItemKind = Describe<DropdownItem, Component>("DropdownItem");

// The item of a template, if it and its parent are rectangles below the template's root.
Toggle* FindItem(RectTransform& list) {
  Toggle* item = list.GetHolon()->GetComponentInChildren<Toggle>(true);
  const bool usable = item && item->GetTransform() != &list && item->GetRectTransform() &&
                      item->GetTransform()->GetParent()->AsRect();
  return usable ? item : nullptr;
}

// What stands in `copy` where `element` stands in `original`; null when it lies outside.
Transform* FindCounterpart(const Transform* element, const Transform& original, Transform& copy) {
  if (!element) return nullptr;
  if (element == &original) return &copy;
  Transform* parent = FindCounterpart(element->GetParent(), original, copy);
  return parent ? parent->GetChild(element->GetSiblingIndex()) : nullptr;
}

template <class T>
T* FindCounterpart(const T* part, const Toggle& original, Holon& copy) {
  const Transform* element =
      FindCounterpart(part ? part->GetTransform() : nullptr, *original.GetTransform(), *copy.GetTransform());
  return element ? element->GetHolon()->GetComponent<T>() : nullptr;
}

void Label(Holon& item, const DropdownOption& option, const Dropdown& dropdown, const Toggle& pattern) {
  Text* text = dropdown.GetItemText() ? FindCounterpart(dropdown.GetItemText(), pattern, item)
                                      : item.GetComponentInChildren<Text>();
  if (text) text->SetText(option.text.value_or(""));
  if (Image* image = FindCounterpart(dropdown.GetItemImage(), pattern, item)) {
    image->SetSprite(option.sprite.Get());
    image->SetEnabled(static_cast<bool>(option.sprite));
  }
}

// Hangs the element from the top of its parent, `depth` below it.
void HangFromTop(RectTransform& element, float depth, float height) {
  element.SetAnchorMin({element.GetAnchorMin().x, 1});
  element.SetAnchorMax({element.GetAnchorMax().x, 1});
  element.SetSizeDelta({element.GetSizeDelta().x, height});
  element.SetAnchoredPosition(
      {element.GetAnchoredPosition().x, -depth - (1 - element.GetPivot().y) * height});
}

void LinkUpAndDown(const std::vector<Toggle*>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    items[i]->SetNavigation({.mode = Navigation::Mode::Explicit,
                             .upTarget = i > 0 ? items[i - 1] : nullptr,
                             .downTarget = i + 1 < items.size() ? items[i + 1] : nullptr});
  }
}

// Appends an item for each option after the hidden one, and sizes the content and the list to them.
std::vector<Toggle*> AddItems(RectTransform& list, const Dropdown& dropdown, const Toggle& pattern) {
  Toggle& hidden = *FindItem(list);
  hidden.SetGroup(nullptr);
  hidden.GetHolon()->AddComponent<DropdownItem>();
  hidden.GetHolon()->SetActive(false);
  hidden.GetTransform()->SetAsFirstSibling();
  RectTransform& content = *hidden.GetTransform()->GetParent()->AsRect();
  const float itemHeight = hidden.GetRectTransform()->GetRect().height;

  std::vector<Toggle*> items;
  for (const std::shared_ptr<DropdownOption>& entry : *dropdown.GetOptions()) {
    const DropdownOption option = entry ? *entry : DropdownOption();
    const int index = static_cast<int>(items.size());
    Holon& item = *Instantiate(*hidden.GetHolon(), &content, true);
    item.SetName(fmt::format("Item {}{}", index, option.text ? ": " + *option.text : ""));
    Label(item, option, dropdown, pattern);
    HangFromTop(*item.GetRectTransform(), index * itemHeight, itemHeight);
    items.push_back(item.GetComponent<Toggle>());
    items.back()->SetIsOn(index == dropdown.GetValue());
  }
  LinkUpAndDown(items);

  const float height = items.size() * itemHeight;
  if (&content != &list) HangFromTop(content, 0, height);
  const float spare = list.GetRect().height - height;
  if (spare > 0 || &content == &list) list.SetOffsetMin(list.GetOffsetMin() + Vector2(0, spare));
  return items;
}

// A list that sticks out of the canvas goes to the drop-down's other side, if more of it shows there.
void KeepInside(RectTransform& list, const RectTransform& canvas) {
  for (const int axis : {0, 1}) {
    const auto measureOutside = [&] {
      const Rect bounds = GetRectIn(list, canvas);
      const Rect& room = canvas.GetRect();
      return std::max({0.0f, (room.Min() - bounds.Min())[axis], (bounds.Max() - room.Max())[axis]});
    };
    const float outside = measureOutside();
    if (outside < 1) continue;
    MirrorRect(list, axis);
    if (measureOutside() >= outside) MirrorRect(list, axis);
  }
}

// Takes the object out of its parent's layout and drawing order.
void Lift(Holon& object, const Canvas* below, int sortingOrder) {
  object.GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
  if (!below) return;
  Canvas& canvas = *object.GetOrAddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerId(below->GetSortingCanvas()->GetSortingLayerId());
  canvas.SetSortingOrder(sortingOrder);
  object.GetOrAddComponent<GraphicRaycaster>();
}

}  // namespace

Holon* CreateDropdownList(Dropdown& dropdown, const Callback<void(int)>& pick) {
  RectTransform* original = dropdown.GetTemplate();
  const Toggle* pattern =
      original && !dropdown.GetTransform()->IsChildOf(original) ? FindItem(*original) : nullptr;
  if (!pattern) {
    EngineLog::Error(fmt::format("The drop-down {} needs a template with a toggle on an item inside it",
                                 dropdown.GetName()));
    return nullptr;
  }

  // It stays inactive until it is complete, so that nothing can run and change it meanwhile.
  Holon& list = *Instantiate(*original->GetHolon(), original->GetParent(), false);
  list.SetName("Dropdown List");
  if (original->GetParent() != dropdown.GetTransform())
    list.GetTransform()->SetParent(dropdown.GetTransform());
  const std::vector<Toggle*> items = AddItems(*list.GetRectTransform(), dropdown, *pattern);
  for (int index = 0; Toggle * item : items) {
    item->onValueChanged->AddListener([pick, index = index++](bool) { pick(index); });
  }

  const Canvas* canvas = Canvas::FindFor(*dropdown.GetTransform());
  if (const RectTransform* room = canvas ? canvas->GetRootCanvas()->GetRectTransform() : nullptr)
    KeepInside(*list.GetRectTransform(), *room);
  Lift(list, canvas, kListSortingOrder);
  list.SetActive(true);
  if (!items.empty()) items[Clamp<int>(dropdown.GetValue(), 0, items.size() - 1)]->Select();
  return &list;
}

Holon* CreateDropdownBlocker(Dropdown& dropdown) {
  const Canvas* canvas = Canvas::FindFor(*dropdown.GetTransform());
  if (!canvas) return nullptr;
  Holon& blocker = *Holon::CreateRect("Blocker", canvas->GetRootCanvas()->GetTransform());
  blocker.SetLayer(dropdown.GetHolon()->GetLayer());
  Lift(blocker, canvas, kListSortingOrder - 1);
  blocker.GetRectTransform()->Stretch();
  blocker.AddComponent<Image>()->SetColor({});

  Button& button = *blocker.AddComponent<Button>();
  button.SetNavigation({.mode = Navigation::Mode::None});
  button.onClick->AddListener({&dropdown, &Dropdown::Hide});
  return &blocker;
}

}  // namespace lantern
