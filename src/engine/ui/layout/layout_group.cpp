#include "engine/ui/layout/layout_group.h"

#include "engine/base/scope_exit.h"
#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_members.h"

namespace lantern {
namespace {

const Kind& kLayoutGroupKind =
    WithLayoutController(WithLayoutInput(Describe<LayoutGroup, Component>("LayoutGroup")))
        .Requires<RectTransform>()
        .Property("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding)
        .Property("childAlignment", &LayoutGroup::GetChildAlignment, &LayoutGroup::SetChildAlignment);

bool IsIgnored(const Transform& child) {
  bool ignored = false;
  ForEachEnabled<LayoutElement>(child, [&](LayoutElement& element) { ignored |= element.GetIgnoreLayout(); });
  return ignored;
}

}  // namespace

void LayoutGroup::SetPadding(std::shared_ptr<Padding> padding) {
  if (_listening && _padding) _padding->changed.RemoveListener(GetPaddingListener());
  if (_listening && padding) padding->changed.AddListener(GetPaddingListener());
  Change(_padding, std::move(padding));
}

void LayoutGroup::OnEnable() {
  _listening = true;
  if (_padding) _padding->changed.AddListener(GetPaddingListener());
  LayoutComponent::OnEnable();
}

void LayoutGroup::OnDisable() {
  _listening = false;
  if (_padding) _padding->changed.RemoveListener(GetPaddingListener());
  LayoutComponent::OnDisable();
}

LayoutGroup::Children LayoutGroup::GatherChildren() const {
  Children children;
  children.reserve(GetTransform()->GetChildCount());
  for (Transform* child : GetTransform()->Children()) {
    RectTransform* element = child->AsRect();
    if (element && child->GetHolon()->IsActive() && !IsIgnored(*child)) children.push_back(element);
  }
  return children;
}

float LayoutGroup::GetAlignment(int axis) const {
  if (_childAlignment < TextAnchor::UpperLeft || _childAlignment > TextAnchor::LowerRight) return 0;
  const int code = static_cast<int>(_childAlignment);
  return (axis == 0 ? code % 3 : code / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float contentSize) const {
  const Insets insets = GetInsets();
  return insets.Start(axis) + (GetSize(axis) - insets.Sum(axis) - contentSize) * GetAlignment(axis);
}

void LayoutGroup::PlaceChild(const Handle<RectTransform>& child, int axis, float position, float size) {
  if (!child || child->GetParent() != GetTransform()) return;
  _placing = true;
  const ScopeExit done([this] { _placing = false; });
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                       position, size);
}

}  // namespace lantern
