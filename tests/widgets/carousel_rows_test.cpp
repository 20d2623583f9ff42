/*
 * Checks which cells a recycling list with a three-column grid keeps alive as the mouse wheel
 * scrolls it. MakeGridList builds and fills the list, Wheel moves it and forces a layout, and the
 * tests then read the content's child count, the range of items and the pool. Cells come and go by
 * whole rows of three, except for a short last row.
 */
#include <memory>

#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "support/engine_test.h"
#include "support/ui_scene.h"
#include "widgets/paging/scroll_index_callback.h"
#include "widgets/recycling/carousel_scroll_rect.h"

namespace lantern {
namespace {

class CarouselRows : public EngineTest {
 protected:
  // A vertical list 200 units high, whose grid puts three cells of 80 units' height in a row.
  CarouselVerticalScrollRect& MakeGridList(int count) {
    Canvas* canvas = AddCanvas();
    RectTransform& view = *AddElement<RectTransform>(canvas, {0, 0, 300, 200}, "List");
    RectTransform& content = *Holon::CreateRect("Content", &view)->GetRectTransform();
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto* grid = content.GetHolon()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 80});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    content.GetHolon()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);

    // The template sits under the view and not under the content, so it never counts among the
    // content's children; it is inactive, so it does not show.
    Holon* cell = AddImage(&view, {0, 0, 100, 80}, Color::White(), "Cell")->GetHolon();
    cell->AddComponent<ScrollIndexCallback>();
    cell->SetActive(false);

    auto& list = *view.GetHolon()->AddComponent<CarouselVerticalScrollRect>();
    list.SetContent(&content);
    list.horizontal = false;
    list.movementType = ScrollView::MovementType::Unrestricted;
    list.scrollSensitivity = 100;
    list.cloneSource = cell;
    list.totalCount = count;
    // The source cell and the count must be set before this call, which creates the first cells
    // from them.
    list.RefillCells();
    ForceUpdateCanvases();
    return list;
  }

  // One notch of the wheel moves the content 100 units; a negative count scrolls toward the end.
  static void Wheel(CarouselScrollRect& list, float notches) {
    const auto wheel = std::make_shared<PointerEventData>();
    wheel->scrollDelta = {0, notches};
    list.OnScroll(wheel.get());
    ForceUpdateCanvases();
  }
};

TEST_F(CarouselRows, AShortLastRowComesAndGoesAsOneCell) {
  // Ten items make rows of 3, 3, 3 and 1. Three rows are 240 units high and fill the 200 of the
  // view, so the tenth item waits until a notch brings units 100 to 300 into view.
  CarouselVerticalScrollRect& list = MakeGridList(10);
  EXPECT_EQ(list.GetContent()->GetChildCount(), 9);
  EXPECT_EQ(list.GetItemTypeEnd(), 9);

  Wheel(list, -1);
  EXPECT_EQ(list.GetContent()->GetChildCount(), 10);
  EXPECT_EQ(list.GetItemTypeEnd(), 10);

  // Back at the top the last row lies beyond the view by more than the threshold; 9 is a whole number of
  // rows.
  Wheel(list, 1);
  EXPECT_EQ(list.GetContent()->GetChildCount(), 9);
  EXPECT_EQ(list.GetItemTypeEnd(), 9);
  EXPECT_EQ(list.GetPooledCount(), 1);
  EXPECT_EQ(list.GetContent()->GetChild(8)->GetName(), "ScrollItem_9");
}

TEST_F(CarouselRows, RowsLeavingAtTheStartArePooledAndReused) {
  CarouselVerticalScrollRect& list = MakeGridList(60);
  for (int i = 0; i < 4; ++i) Wheel(list, -1);
  EXPECT_GT(list.GetItemTypeStart(), 0);
  EXPECT_EQ(list.GetItemTypeStart() % 3, 0);
  // Fifteen cells are five rows, or 400 units: twice the view's height.
  EXPECT_LE(list.GetContent()->GetChildCount(), 15);
  const int pooled = list.GetPooledCount();
  Wheel(list, 1);
  EXPECT_LE(list.GetPooledCount(), pooled + 3);
  // Names count from 1 while the item range counts from 0, hence the + 1. A reused cell must have
  // been renamed for its new item.
  EXPECT_EQ(list.GetContent()->GetChild(0)->GetName(),
            "ScrollItem_" + std::to_string(list.GetItemTypeStart() + 1));
}

}  // namespace
}  // namespace lantern
