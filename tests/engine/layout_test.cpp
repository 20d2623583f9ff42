/*
 * Builds small trees of layout groups, elements and fitters and compares the resulting rectangles
 * with sums done by hand. Changes to the tree are only noted at first; SizeOf and ChildrenOf force
 * the update before they read, so most tests need no frames. The fixture's helpers give elements a
 * size of 100 by 100 unless told otherwise and switch off the groups' forced expansion, which
 * would hide the sizes under test.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using Fit = ContentSizeFitter::FitMode;
using Grid = GridLayoutGroup;
using Box = std::array<float, 4>;  // from the parent's left and top, width, height
using Boxes = std::vector<Box>;

class Layout : public EngineTest {
 protected:
  template <class T>
  static T& Add(Component* parent = nullptr, Vector2 size = {100, 100}) {
    Holon* holon = Holon::CreateRect("element", parent ? parent->GetTransform() : nullptr);
    holon->GetRectTransform()->SetSizeDelta(size);
    T& component = *holon->AddComponent<T>();
    if constexpr (std::derived_from<T, LinearLayoutGroup>) {
      component.SetChildForceExpandWidth(false);
      component.SetChildForceExpandHeight(false);
    }
    return component;
  }

  static LayoutElement& AddCell(Component& parent, LayoutSizes width, float height = 10) {
    auto& cell = Add<LayoutElement>(&parent);
    cell.SetMinWidth(width.min);
    cell.SetPreferredWidth(width.preferred);
    cell.SetFlexibleWidth(width.flexible);
    cell.SetPreferredHeight(height);
    return cell;
  }

  static void FitToContent(Component& element) {
    auto* fitter = element.GetHolon()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(Fit::PreferredSize);
    fitter->SetVerticalFit(Fit::PreferredSize);
  }

  static Vector2 SizeOf(Component& element) {
    ForceUpdateCanvases();
    return element.GetRectTransform()->GetRect().Size();
  }

  // Turns positions relative to pivots, with y up, into boxes from the upper left corner, with y
  // down. A centred child 20 wide in a parent 100 wide has x = 0 - 10 + 50 = 40. Inactive children
  // are listed too, so indices don't shift.
  static Boxes ChildrenOf(Component& parent) {
    ForceUpdateCanvases();
    const Rect frame = parent.GetRectTransform()->GetRect();
    Boxes boxes;
    for (Transform* child : parent.GetTransform()->Children()) {
      const Rect rect = child->AsRect()->GetRect();
      const Vector3 at = child->GetLocalPosition();
      boxes.push_back(
          {at.x + rect.x - frame.x, frame.Max().y - at.y - rect.Max().y, rect.width, rect.height});
    }
    return boxes;
  }
};

TEST_F(Layout, NestedGroupsSizeAFitterAndFollowEveryChange) {
  auto& column = Add<VerticalLayoutGroup>();
  FitToContent(column);
  column.SetSpacing(4);
  column.SetPadding(std::make_shared<Padding>(1, 2, 3, 5));
  auto& row = Add<HorizontalLayoutGroup>(&column);
  row.SetSpacing(10);
  AddCell(row, {0, 50}, 20);
  LayoutElement& tall = AddCell(row, {0, 70}, 30);
  LayoutElement& footer = AddCell(column, {0, 40});
  // Across: 1 + (50 + 10 + 70) + 2 = 133. Down: 3 + 30 + 4 + 10 + 5 = 52, where the row is as high
  // as its taller cell.
  EXPECT_EQ(SizeOf(column), Vector2(133, 52));
  EXPECT_EQ(ChildrenOf(column), (Boxes{{1, 3, 130, 30}, {1, 37, 40, 10}}));
  EXPECT_EQ(ChildrenOf(row), (Boxes{{0, 0, 50, 20}, {60, 0, 70, 30}}));

  tall.SetPreferredWidth(80);
  EXPECT_EQ(SizeOf(column), Vector2(143, 52));
  tall.GetHolon()->SetActive(false);
  // The spacing goes with the hidden cell: 1 + 50 + 2 = 53, and the row is now 20 high.
  EXPECT_EQ(SizeOf(column), Vector2(53, 42));
  footer.SetIgnoreLayout(true);
  EXPECT_EQ(SizeOf(column), Vector2(53, 28));
  // Changes the padding object in place, without a call on the group, which still has to notice
  // it.
  column.GetPadding()->SetInsets({.left = 10});
  EXPECT_EQ(SizeOf(column), Vector2(60, 20));
  column.SetPadding(nullptr);
  DestroyNow(row.GetHolon());
  EXPECT_EQ(SizeOf(column), Vector2(0, 0));
}

TEST_F(Layout, ARowGrowsFromMinimumToPreferredThenByWeight) {
  auto& row = Add<HorizontalLayoutGroup>();
  AddCell(row, {10, 30, 1});
  AddCell(row, {20, 60, 3});
  // The minimums add up to 30 and the preferred widths to 90. Below 30 the cells keep their
  // minimums and stick out; 60 is halfway, so they get 10 + 10 and 20 + 20; at 130 the 40 to spare
  // are split 1 to 3, which gives 30 + 10 and 60 + 30.
  const std::tuple<float, float, float> cases[] = {{10, 10, 20}, {60, 20, 40}, {90, 30, 60}, {130, 40, 90}};
  for (const auto& [width, first, second] : cases) {
    row.GetRectTransform()->SetSizeDelta({width, 100});
    EXPECT_EQ(ChildrenOf(row), (Boxes{{0, 0, first, 10}, {first, 0, second, 10}})) << width;
  }
}

TEST_F(Layout, UncontrolledChildrenKeepTheirSizeAndAreAligned) {
  auto& column = Add<VerticalLayoutGroup>();
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  column.SetChildAlignment(TextAnchor::LowerCenter);
  auto& first = Add<RectTransform>(&column, {20, 10});
  Add<RectTransform>(&column, {40, 30});
  // The children take 40 of the 100 in height, so at the bottom the first starts at 60.
  EXPECT_EQ(ChildrenOf(column), (Boxes{{40, 60, 20, 10}, {30, 70, 40, 30}}));

  first.SetSizeDelta({20, 30});
  EXPECT_EQ(ChildrenOf(column), (Boxes{{40, 40, 20, 30}, {30, 70, 40, 30}}));
  column.SetChildForceExpandHeight(true);
  // The 40 left over are shared out as 20 for each child's slot. The first slot ends at 50, and
  // its child sits at the bottom of it, from 20.
  EXPECT_EQ(ChildrenOf(column), (Boxes{{40, 20, 20, 30}, {30, 70, 40, 30}}));
  first.GetHolon()->SetActive(false);
  // An alignment outside the enumeration has to act like the upper left one.
  column.SetChildAlignment(TextAnchor(99));
  EXPECT_EQ(ChildrenOf(column)[1], (Box{0, 0, 40, 30}));
}

TEST_F(Layout, AnUncontrolledChildIsFittedBeforeItIsPlaced) {
  auto& column = Add<VerticalLayoutGroup>();
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  FitToContent(column);
  // The cells start out 100 by 100, so a column that measured them before their own fitters ran
  // would come out too large.
  FitToContent(AddCell(column, {0, 30}, 20));
  FitToContent(AddCell(column, {0, 50}, 5));
  EXPECT_EQ(ChildrenOf(column), (Boxes{{0, 0, 30, 20}, {0, 20, 50, 5}}));
  EXPECT_EQ(SizeOf(column), Vector2(50, 25));
}

TEST_F(Layout, TheHighestPriorityWinsAndThenTheLargestSize) {
  auto& row = Add<HorizontalLayoutGroup>();
  AddCell(row, {5, 200}, 30);
  // The queries below read sizes directly, so the group must have worked out its own first.
  ForceUpdateCanvases();
  auto* narrow = row.GetHolon()->AddComponent<LayoutElement>();
  auto* wide = row.GetHolon()->AddComponent<LayoutElement>();
  narrow->SetPreferredWidth(2);
  wide->SetPreferredWidth(80);
  RectTransform& element = *row.GetRectTransform();
  EXPECT_EQ(GetPreferredSize(element, 0), 80);
  // Neither element states a height, so the question falls through to the group.
  EXPECT_EQ(GetPreferredSize(element, 1), 30);
  wide->SetEnabled(false);
  // The element now wins with 2, but a preferred size is never below the minimum, which is the
  // group's 5. Ranked below the group, it loses to the group's 200.
  EXPECT_EQ(GetPreferredSize(element, 0), 5);
  narrow->SetLayoutPriority(-1);
  EXPECT_EQ(GetPreferredSize(element, 0), 200);
}

TEST_F(Layout, AGridFillsFromItsCornerAlongItsAxis) {
  struct Case {
    Grid::Constraint constraint;
    Grid::Axis axis;
    Grid::Corner corner;
    std::vector<Vector2> places;
  };
  using enum Grid::Constraint;
  using enum Grid::Axis;
  using enum Grid::Corner;
  // With the spacing, a cell takes 35 by 25, so three columns and four rows fit into 100 by 100.
  // The fixed counts are left at their default, which is two here. The corner decides where
  // counting starts, while the block of cells stays at the upper left.
  const Case cases[] = {
      {Flexible, Horizontal, UpperLeft, {{0, 0}, {35, 0}, {70, 0}, {0, 25}, {35, 25}}},
      {Flexible, Vertical, UpperLeft, {{0, 0}, {0, 25}, {0, 50}, {0, 75}, {35, 0}}},
      {FixedColumnCount, Horizontal, LowerRight, {{35, 50}, {0, 50}, {35, 25}, {0, 25}, {35, 0}}},
      {FixedColumnCount, Vertical, UpperRight, {{35, 0}, {35, 25}, {35, 50}, {0, 0}, {0, 25}}},
      {FixedRowCount, Horizontal, LowerLeft, {{0, 25}, {35, 25}, {70, 25}, {0, 0}, {35, 0}}},
  };
  auto& grid = Add<Grid>();
  grid.SetCellSize({30, 20});
  grid.SetSpacing({5, 5});
  for (int i = 0; i < 5; ++i) Add<RectTransform>(&grid);
  for (const auto& [constraint, axis, corner, places] : cases) {
    grid.SetConstraint(constraint);
    grid.SetStartAxis(axis);
    grid.SetStartCorner(corner);
    Boxes expected;
    for (const Vector2 place : places) expected.push_back({place.x, place.y, 30, 20});
    EXPECT_EQ(ChildrenOf(grid), expected);
  }
}

TEST_F(Layout, AGridCopesWithSenselessNumbers) {
  auto& grid = Add<Grid>(nullptr, {10, 10});
  for (int i = 0; i < 3; ++i) Add<RectTransform>(&grid);
  // Not even one cell of 100 fits into 10, but there is still one column, so the third child lands
  // at 200. The count of -4 below likewise acts as one row.
  EXPECT_EQ(ChildrenOf(grid)[2], (Box{0, 200, 100, 100}));
  grid.SetConstraint(Grid::Constraint::FixedRowCount);
  grid.SetConstraintCount(-4);
  EXPECT_EQ(ChildrenOf(grid)[2], (Box{200, 0, 100, 100}));
  grid.SetConstraint(Grid::Constraint(9));
  // Cancels the cell size, so the step from cell to cell is 0 and can't be divided by.
  grid.SetSpacing({-100, -100});
  EXPECT_EQ(ChildrenOf(grid)[2], (Box{0, 0, 100, 100}));
  // No positions are expected from these values; the frames just have to finish.
  grid.SetCellSize({NAN, INFINITY});
  RunFrames(2);
}

TEST_F(Layout, AGroupUnderAPlainElementFollowsInTheSameUpdate) {
  auto& row = Add<HorizontalLayoutGroup>();
  LayoutElement& cell = AddCell(row, {0, 40}, 50);
  auto& inner = Add<HorizontalLayoutGroup>(&cell);
  inner.GetRectTransform()->Stretch();
  AddCell(inner, {0, 0, 1});
  ForceUpdateCanvases();
  // The width of the plain cell changes while the row is being laid out, which affects the inner
  // group in turn. ChildrenOf forces a single update, so both have to settle in it.
  cell.SetPreferredWidth(70);
  EXPECT_EQ(ChildrenOf(inner), (Boxes{{0, 0, 70, 10}}));
}

TEST_F(Layout, SurvivesCallbacksThatDestroyWhatIsBeingLaidOut) {
  struct Saboteur : Component {
    // Destroys the whole tree, this component included, from within the layout pass that called
    // it.
    void OnRectChanged() override { DestroyNow(GetTransform()->GetRoot()->GetHolon()); }
  };
  static const Kind& kind = Describe<Saboteur, Component>("Saboteur");
  auto& row = Add<HorizontalLayoutGroup>();
  FitToContent(row);
  AddCell(row, {0, 10}).GetHolon()->AddComponent(kind);
  AddCell(row, {0, 10});
  // The handle turns false once the row is destroyed, where a plain pointer would dangle.
  const Handle<Component> handle = &row;
  RunFrames();
  EXPECT_FALSE(handle);
}

TEST_F(Layout, ACloneHasAPaddingOfItsOwn) {
  auto& row = Add<HorizontalLayoutGroup>();
  row.GetPadding()->SetInsets({.left = 7});
  auto* copy = Instantiate(*row.GetHolon())->GetComponent<HorizontalLayoutGroup>();
  // Clears the original's padding object; a clone that shared it would lose its 7 as well.
  row.GetPadding()->SetInsets({});
  EXPECT_EQ(copy->GetInsets().left, 7);
}

TEST_F(Layout, TheAspectFitterActsAtOnce) {
  using enum AspectRatioFitter::AspectMode;
  auto& parent = Add<RectTransform>(nullptr, {300, 100});
  auto& fitter = Add<AspectRatioFitter>(&parent, {40, 40});
  const auto size = [&] { return fitter.GetRectTransform()->GetRect().Size(); };
  fitter.SetAspectRatio(2);
  // With a ratio of 2, the height of 40 gives a width of 80. Inside 300 by 100 the height is the
  // limit, so 200 by 100 fits; to cover the parent the width decides, which gives 300 by 150.
  const std::pair<AspectRatioFitter::AspectMode, Vector2> cases[] = {
      {HeightControlsWidth, {80, 40}}, {FitInParent, {200, 100}}, {EnvelopeParent, {300, 150}}};
  for (const auto& [mode, expected] : cases) {
    fitter.SetAspectMode(mode);
    EXPECT_EQ(size(), expected);
  }
  parent.SetSizeDelta({100, 100});
  // Read without forcing an update: the fitter follows the parent's change at once.
  EXPECT_EQ(size(), Vector2(200, 100));
  fitter.SetAspectMode(WidthControlsHeight);
  fitter.SetAspectRatio(4);
  // A ratio of 0 can't give a height, so the size from the ratio of 4 stays: 200 / 4 = 50.
  fitter.SetAspectRatio(0);
  EXPECT_EQ(size(), Vector2(200, 50));
}

}  // namespace
}  // namespace lantern
