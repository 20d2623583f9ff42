#include "widgets/buttons/dropdown_ex.h"

#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/scene/rect_transform.h"

namespace lantern {
namespace {

const Kind& kDropdownExKind = Describe<DropdownEx, Dropdown>("DropdownEx")
                                  .Field("m_AlwaysCallback", &DropdownEx::m_AlwaysCallback)
                                  .Field("UpAndDownOffsetValue", &DropdownEx::UpAndDownOffsetValue)
                                  .Method("OnSelectItemEx", &DropdownEx::OnSelectItemEx);

}  // namespace

void DropdownEx::OnPointerClick(PointerEventData* event) {
  Dropdown::OnPointerClick(event);
  Holon* list = GetOpenList();
  if (!list) return;
  const std::vector<Toggle*> toggles = list->GetComponentsInChildren<Toggle>();
  for (Toggle* toggle : toggles) {
    toggle->onValueChanged->RemoveAllListeners();
    toggle->onValueChanged->AddListener(
        [self = Handle<DropdownEx>(this), item = Handle<Toggle>(toggle)](bool) {
          if (self && item) self->OnSelectItemEx(item.Get());
        });
  }
  if (toggles.empty()) return;

  // The list object sits above viewport and content: item, content, viewport, list.
  RectTransform* item = toggles.front()->GetRectTransform();
  Transform* above = item;
  for (int level = 0; level < 3 && above; ++level) above = above->GetParent();
  if (auto* frame = dynamic_cast<RectTransform*>(above); item && frame) {
    const float height = UpAndDownOffsetValue + item->GetRect().height * static_cast<float>(toggles.size());
    frame->SetSizeDelta(Vector2(frame->GetSizeDelta().x, height));
  }
  for (Toggle* toggle : toggles) {
    if (RectTransform* element = toggle->GetRectTransform()) {
      element->SetAnchoredPosition(element->GetAnchoredPosition() + Vector2(0, -0.5f * UpAndDownOffsetValue));
    }
  }
}

// Clicking the selected item turns its toggle off; turning it on again comes back here to report the pick.
void DropdownEx::OnSelectItemEx(Toggle* toggle) {
  if (!toggle) return;
  if (!toggle->IsOn()) {
    toggle->SetIsOn(true);
    return;
  }
  Transform* parent = toggle->GetTransform()->GetParent();
  if (!parent) return;
  int position = -1;
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    if (parent->GetChild(i) == toggle->GetTransform()) position = i;
  }
  // Child 0 is the hidden item template.
  const int index = position - 1;
  if (index < 0) return;
  // The listeners may destroy the drop-down.
  const Handle<DropdownEx> self(this);
  if (index == GetValue() && m_AlwaysCallback) {
    const SharedEvent<int> event = onValueChanged;
    event->Invoke(index);
  } else {
    SetValue(index);
  }
  if (self) Hide();
}

}  // namespace lantern
