#include "engine/ui/controls/input_caret.h"

#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout_element.h"

namespace lantern {
namespace {

const Kind& kInputCaretKind = Describe<InputCaret, Graphic>("InputCaret");

}  // namespace

InputCaret* InputCaret::CreateBehind(RectTransform& label) {
  Holon& object = *Holon::CreateRect("Input Caret", label.GetParent());
  object.SetLayer(label.GetHolon()->GetLayer());
  object.GetTransform()->SetSiblingIndex(label.GetSiblingIndex());
  object.AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  InputCaret* caret = object.AddComponent<InputCaret>();
  caret->SetRaycastTarget(false);
  return caret;
}

void InputCaret::Draw(const RectTransform& label, const std::vector<Rect>& boxes, Color color) {
  RectTransform& place = *GetRectTransform();
  place.SetPivot(label.GetPivot());
  place.SetSizeDelta(label.GetRect().Size());
  place.SetLocalPosition(label.GetLocalPosition());
  place.SetLocalRotation(label.GetLocalRotation());
  place.SetLocalScale(label.GetLocalScale());
  ChangeMesh(_boxes, boxes);
  SetColor(color);
}

void InputCaret::OnPopulateMesh(MeshBuilder& builder) {
  for (const Rect& box : _boxes) builder.AddRect(box, {0, 0, 1, 1}, Color32::From(GetColor()));
}

}  // namespace lantern
