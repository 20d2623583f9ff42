// Groups that put their children in one row or one column.
#pragma once

#include "engine/ui/layout/layout_group.h"

namespace lantern {

// Along the line, children grow from their minimum to their preferred size and then share the rest by
// flexible weight.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float GetSpacing() const { return _spacing; }
  void SetSpacing(float spacing) { Change(_spacing, spacing); }

  // Gives every child a flexible weight of at least 1.
  bool GetChildForceExpandWidth() const { return _forceExpand[0]; }
  void SetChildForceExpandWidth(bool expand) { Change(_forceExpand[0], expand); }
  bool GetChildForceExpandHeight() const { return _forceExpand[1]; }
  void SetChildForceExpandHeight(bool expand) { Change(_forceExpand[1], expand); }

  // A child that is not controlled keeps its size, and is aligned in the room that it gets.
  bool GetChildControlWidth() const { return _control[0]; }
  void SetChildControlWidth(bool control) { Change(_control[0], control); }
  bool GetChildControlHeight() const { return _control[1]; }
  void SetChildControlHeight(bool control) { Change(_control[1], control); }

  void SetLayoutHorizontal() override { Arrange(0); }
  void SetLayoutVertical() override { Arrange(1); }

 protected:
  explicit LinearLayoutGroup(int lineAxis) : _lineAxis(lineAxis) {}

  void Calculate(const Children& children, int axis) { SetTotals(axis, Sum(Measure(children, axis), axis)); }

 private:
  struct Item {
    Handle<RectTransform> child;
    LayoutSizes sizes;
  };

  std::vector<Item> Measure(const Children& children, int axis) const;
  LayoutSizes Sum(const std::vector<Item>& items, int axis) const;
  void Arrange(int axis);
  void ArrangeAlong(const std::vector<Item>& items, int axis);
  void ArrangeAcross(const std::vector<Item>& items, int axis);
  void PlaceInCell(const Item& item, int axis, float position, float cellSize);

  int _lineAxis;
  float _spacing = 0;
  std::array<bool, 2> _forceExpand{true, true};
  std::array<bool, 2> _control{true, true};
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}

  void CalculateLayoutInputHorizontal() override { Calculate(_gathered = GatherChildren(), 0); }
  // Over the children of the last horizontal calculation.
  void CalculateLayoutInputVertical() override { Calculate(_gathered, 1); }

 private:
  Children _gathered;
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}

  void CalculateLayoutInputHorizontal() override { Calculate(GatherChildren(), 0); }
  void CalculateLayoutInputVertical() override { Calculate(GatherChildren(), 1); }
};

}  // namespace lantern
