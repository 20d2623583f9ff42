/*
 * Times a scrolling frame of a list that recycles its cells, once with few items and once with
 * very many, to show that the cost does not follow the item count. MakeList builds the list and
 * lays it out before the clock starts; ScrollList then feeds it wheel events and updates the
 * canvases after each one.
 */
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "ratio.h"
#include "widgets/paging/scroll_index_callback.h"
#include "widgets/recycling/carousel_scroll_rect.h"

namespace lantern {
namespace {

constexpr float kRowHeight = 40;
// Each scrolling frame moves the list by this, back and forth over this many frames, so that rows keep coming
// and going without reaching an end of the shorter list.
constexpr float kStep = 13;
// One way is 1,300 units, or 32.5 rows of 40.
constexpr int kFramesEachWay = 100;
// Ten rows fill the view, so a sweep onward from here ends near item 73, short of 100, and the way
// back returns here.
constexpr int kFirstItem = 30;

RectTransform& AddRect(const char* name, Transform* parent, Vector2 size) {
  RectTransform& rect = *Holon::CreateRect(name, parent)->GetRectTransform();
  rect.SetSizeDelta(size);
  return rect;
}

// A vertical list 400 units high of `count` items, each a cell with an image and a label.
CarouselVerticalScrollRect& MakeList(int count) {
  Holon* canvas = Holon::CreateRect("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform& view = AddRect("List", canvas->GetTransform(), {300, 400});
  RectTransform& content = AddRect("Content", &view, {0, 0});
  // Anchored along the view's top edge with the pivot there too, so the content takes the view's
  // width and grows downward as the fitter sets its height.
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.GetHolon()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  content.GetHolon()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);

  RectTransform& cell = AddRect("Cell", &view, {300, kRowHeight});
  cell.GetHolon()->AddComponent<Image>();
  cell.GetHolon()->AddComponent<LayoutElement>()->SetPreferredHeight(kRowHeight);
  cell.GetHolon()->AddComponent<ScrollIndexCallback>();
  AddRect("Label", &cell, {300, kRowHeight}).GetHolon()->AddComponent<Text>()->SetText("item");
  // The cell is just the pattern for the rows. It stays inactive, and outside the content, so it
  // is not counted among the cells.
  cell.GetHolon()->SetActive(false);

  auto& list = *view.GetHolon()->AddComponent<CarouselVerticalScrollRect>();
  list.SetContent(&content);
  list.horizontal = false;
  list.movementType = ScrollView::MovementType::Unrestricted;
  list.scrollSensitivity = kStep;
  // The source and the count are in place before RefillCells is asked for rows.
  list.cloneSource = cell.GetHolon();
  list.totalCount = count;
  list.RefillCells(kFirstItem);
  ForceUpdateCanvases();
  return list;
}

void ScrollList(benchmark::State& state) {
  CarouselVerticalScrollRect& list = MakeList(static_cast<int>(state.range(0)));
  const auto wheel = std::make_shared<PointerEventData>();
  int frame = 0;
  for (auto _ : state) {
    // Frames 0 to 99 scroll one way, 100 to 199 the other, and so on.
    wheel->scrollDelta = {0, (frame++ / kFramesEachWay) % 2 == 0 ? -1.0f : 1.0f};
    list.OnScroll(wheel.get());
    ForceUpdateCanvases();
  }
  state.counters["cells"] = static_cast<double>(list.GetContent()->GetChildCount());
  // The list's parent is the canvas, so this takes down all that MakeList built.
  DestroyNow(list.GetRectTransform()->GetParent()->GetHolon());
}
BENCHMARK(ScrollList)->Arg(100)->Arg(100'000);
// A thousand times the items may add 15 % to a frame: 20 µs may become 23.
const Ratio kScrollList("A scrolling frame of a list of 100,000 items, against 100", "ScrollList/100000",
                        "ScrollList/100", 1.15);

}  // namespace
}  // namespace lantern
