/*
 * Reports the space that a grid of equal cells needs, then places the children in it, one axis at
 * a time. The number of columns or rows is fixed by the constraint, derived from the number of
 * children, or, when flexible, taken from what fits the present size. That last case makes the
 * order matter: the width must be set before the rows are counted. Children are gathered afresh in
 * each step.
 */
#include "engine/ui/layout/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

using Grid = GridLayoutGroup;

// A cell that misses its room by a rounding error still fits.
constexpr float kFitTolerance = 0.001f;

const Kind& kGridKind =
    Describe<Grid, LayoutGroup>("GridLayoutGroup")
        .Property("startCorner", &Grid::GetStartCorner, &Grid::SetStartCorner)
        .Property("startAxis", &Grid::GetStartAxis, &Grid::SetStartAxis)
        .Property("cellSize", &Grid::GetCellSize, &Grid::SetCellSize)
        .Property("spacing", &Grid::GetSpacing, &Grid::SetSpacing)
        .Property("constraint", &Grid::GetConstraint, &Grid::SetConstraint)
        .Property("constraintCount", &Grid::GetConstraintCount, &Grid::SetConstraintCount);

// 7 by 3 gives 2 + 1 = 3. Adding divisor - 1 to the count first would overflow, since CountFitting
// can return the largest int.
int DivideRoundingUp(int count, int divisor) { return count / divisor + (count % divisor != 0); }

// LowerRight is far on both axes, UpperRight only on the horizontal one and LowerLeft only on the
// vertical one.
bool StartsAtFarEnd(Grid::Corner corner, int axis) {
  return corner == Grid::Corner::LowerRight ||
         corner == (axis == 0 ? Grid::Corner::UpperRight : Grid::Corner::LowerLeft);
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  const int childCount = GatherChildren().size();
  // The final width is not known yet, so a flexible grid asks for one column at least and prefers
  // a roughly square shape: 10 children prefer 4 columns. Without children both are 0.
  if (IsFlexible())
    return SetTotalCells(0, std::min(childCount, 1), Saturate(std::ceil(std::sqrt(childCount))));
  const int columns = CountLines(0, childCount);
  SetTotalCells(0, columns, columns);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int childCount = GatherChildren().size();
  const int rows = IsFlexible() ? DivideRoundingUp(childCount, CountFitting(0)) : CountLines(1, childCount);
  SetTotalCells(1, rows, rows);
}

void GridLayoutGroup::SetLayoutHorizontal() { Arrange(GatherChildren(), 0); }

void GridLayoutGroup::SetLayoutVertical() {
  const Children children = GatherChildren();
  // The height has only now been settled, and it decides which column a child falls in.
  if (IsFlexible() && _startAxis == Axis::Vertical) Arrange(children, 0);
  Arrange(children, 1);
}

bool GridLayoutGroup::IsFlexible() const {
  return _constraint != Constraint::FixedColumnCount && _constraint != Constraint::FixedRowCount;
}

int GridLayoutGroup::CountFitting(int axis) const {
  const float stride = _cellSize[axis] + _spacing[axis];
  // A stride that is zero, negative or NaN sets no limit; Arrange then caps the line at the number
  // of children.
  if (!(stride > 0)) return std::numeric_limits<int>::max();
  const float room = GetSize(axis) - GetInsets().Sum(axis);
  // One spacing is added because n cells have only n - 1 gaps: 320 of room with cells of 100 and
  // spacing 10 gives 330 / 110 = 3. The floor of 1 keeps later divisions by this count valid.
  return std::max(Saturate((room + _spacing[axis] + kFitTolerance) / stride), 1);
}

// How many columns (axis 0) or rows there are to fill.
int GridLayoutGroup::CountLines(int axis, int childCount) const {
  if (IsFlexible()) return CountFitting(axis);
  const int fixed = std::max(_constraintCount, 1);
  const int fixedAxis = _constraint == Constraint::FixedColumnCount ? 0 : 1;
  return axis == fixedAxis ? fixed : DivideRoundingUp(childCount, fixed);
}

float GridLayoutGroup::GetSpan(int axis, int cellCount) const {
  return cellCount > 0 ? _cellSize[axis] * cellCount + _spacing[axis] * (cellCount - 1) : 0;
}

void GridLayoutGroup::SetTotalCells(int axis, int min, int preferred) {
  const float padding = GetInsets().Sum(axis);
  SetTotals(axis, {padding + GetSpan(axis, min), padding + GetSpan(axis, preferred), -1});
}

void GridLayoutGroup::Arrange(const Children& children, int axis) {
  const int childCount = children.size();
  if (childCount == 0) return;
  const int fillAxis = _startAxis == Axis::Vertical ? 1 : 0;
  // Capped so that alignment works on the cells in use, not on empty ones. It is at least 1 here,
  // as there are children.
  const int perLine = std::min(CountLines(fillAxis, childCount), childCount);
  const int cellCount = axis == fillAxis ? perLine : DivideRoundingUp(childCount, perLine);
  const float start = GetStartOffset(axis, GetSpan(axis, cellCount));

  for (int i = 0; i < childCount; ++i) {
    int cell = axis == fillAxis ? i % perLine : i / perLine;
    if (StartsAtFarEnd(_startCorner, axis)) cell = cellCount - 1 - cell;
    PlaceChild(children[i], axis, start + (_cellSize[axis] + _spacing[axis]) * cell, _cellSize[axis]);
  }
}

}  // namespace lantern
