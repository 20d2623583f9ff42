// The base of the components that arrange their element's children.
#pragma once

#include <array>

#include "engine/text/text_settings.h"
#include "engine/ui/layout/layout_component.h"
#include "engine/ui/layout/layout_controller.h"
#include "engine/ui/layout/layout_input.h"
#include "engine/ui/layout/padding.h"

namespace lantern {

class LayoutGroup : public LayoutComponent, public LayoutInput, public LayoutController {
 public:
  // The group's own record, not a copy. It may be null, which counts as no insets.
  const std::shared_ptr<Padding>& GetPadding() const { return _padding; }
  void SetPadding(std::shared_ptr<Padding> padding);
  Insets GetInsets() const { return _padding ? _padding->GetInsets() : Insets(); }

  TextAnchor GetChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment) { Change(_childAlignment, alignment); }

  // The totals of the last calculation.
  float GetMinWidth() override { return _totals[0].min; }
  float GetPreferredWidth() override { return _totals[0].preferred; }
  float GetFlexibleWidth() override { return _totals[0].flexible; }
  float GetMinHeight() override { return _totals[1].min; }
  float GetPreferredHeight() override { return _totals[1].preferred; }
  float GetFlexibleHeight() override { return _totals[1].flexible; }

  void OnEnable() override;
  void OnDisable() override;
  void OnChildrenChanged() override { SetDirty(); }
  void OnChildChanged() override {
    if (!_placing) SetDirty();
  }
  void OnRectChanged() override { SetDirty(); }

 protected:
  using Children = std::vector<Handle<RectTransform>>;

  // The children that are active and do not ask to be ignored.
  Children GatherChildren() const;
  void SetTotals(int axis, LayoutSizes totals) { _totals[axis] = totals; }

  // Positions are measured from the left, or down from the top.
  float GetSize(int axis) const { return GetRectTransform()->GetRect().Size()[axis]; }
  // The share of spare room that goes before what is aligned: 0, a half or 1.
  float GetAlignment(int axis) const;
  // Where content of that size starts, once it is aligned inside the padding.
  float GetStartOffset(int axis, float contentSize) const;
  // Skips a child that has gone or left since it was gathered.
  void PlaceChild(const Handle<RectTransform>& child, int axis, float position, float size);

 private:
  Callback<void()> GetPaddingListener() { return {this, &LayoutGroup::OnPaddingChanged}; }
  void OnPaddingChanged() { SetDirty(); }

  std::shared_ptr<Padding> _padding = std::make_shared<Padding>();
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  std::array<LayoutSizes, 2> _totals;
  bool _listening = false;
  bool _placing = false;
};

}  // namespace lantern
