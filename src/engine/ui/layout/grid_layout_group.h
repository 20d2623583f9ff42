// A group that puts its children in a grid of equal cells.
#pragma once

#include "engine/ui/layout/layout_group.h"

namespace lantern {

// The children's own size wishes play no part: each is given exactly the cell size, whatever it
// asks for.
class GridLayoutGroup final : public LayoutGroup {
 public:
  // A number outside these acts as the first one.
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  // The direction in which a line is filled before the next begins: Horizontal fills row by row,
  // Vertical column by column.
  enum class Axis { Horizontal, Vertical };
  // With a fixed count on one axis, the count on the other follows from the number of children,
  // not from the room.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner GetStartCorner() const { return _startCorner; }
  void SetStartCorner(Corner corner) { Change(_startCorner, corner); }
  Axis GetStartAxis() const { return _startAxis; }
  void SetStartAxis(Axis axis) { Change(_startAxis, axis); }
  Vector2 GetCellSize() const { return _cellSize; }
  void SetCellSize(Vector2 size) { Change(_cellSize, size); }
  Vector2 GetSpacing() const { return _spacing; }
  void SetSpacing(Vector2 spacing) { Change(_spacing, spacing); }
  Constraint GetConstraint() const { return _constraint; }
  void SetConstraint(Constraint constraint) { Change(_constraint, constraint); }
  // Kept as given; anything below 1 acts as 1.
  int GetConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int count) { Change(_constraintCount, count); }

  void CalculateLayoutInputHorizontal() override;
  // For a flexible grid this reads the element's present width, so it belongs after
  // SetLayoutHorizontal.
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  bool IsFlexible() const;
  int CountFitting(int axis) const;
  int CountLines(int axis, int childCount) const;
  // The length of that many cells with the gaps between them, without the padding.
  float GetSpan(int axis, int cellCount) const;
  // Takes numbers of cells, not lengths, and adds the padding itself.
  void SetTotalCells(int axis, int min, int preferred);
  void Arrange(const Children& children, int axis);

  Corner _startCorner = Corner::UpperLeft;
  Axis _startAxis = Axis::Horizontal;
  Vector2 _cellSize{100, 100};
  Vector2 _spacing;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace lantern
