/*
 * Times the layout of a table of nested layout groups at two sizes, to show how the cost grows
 * with the number of elements. Each pass resizes the table and forces the layout at once.
 */
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "ratio.h"

namespace lantern {
namespace {

constexpr int kCellsPerRow = 10;

// A column of rows, whose every rectangle changes with the column's size.
RectTransform& MakeTable(int64_t cellCount) {
  // Whole rows are made, so 200 cells give 20 rows and 205 would give 21.
  Holon* table = Holon::CreateRect("table");
  table->AddComponent<VerticalLayoutGroup>();
  for (int64_t made = 0; made < cellCount; made += kCellsPerRow) {
    Holon* row = Holon::CreateRect("row", table->GetTransform());
    row->AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < kCellsPerRow; ++i) {
      Holon::CreateRect("cell", row->GetTransform())->AddComponent<LayoutElement>()->SetPreferredWidth(i);
    }
  }
  return *table->GetRectTransform();
}

void Layout(benchmark::State& state) {
  RectTransform& table = MakeTable(state.range(0));
  bool large = false;
  for (auto _ : state) {
    // Switching between two sizes gives every pass a real change to lay out.
    large = !large;
    table.SetSizeDelta(Vector2(large ? 900 : 800));
    ForceUpdateCanvases();
  }
  // Removed so that later runs do not carry this table along.
  DestroyNow(table.GetHolon());
}
BENCHMARK(Layout)->Arg(200)->Arg(2000);
// Ten times the cells may cost twelve times as much, a fifth over linear growth.
const Ratio kLayout("Laying out 2,000 elements, against 200", "Layout/2000", "Layout/200", 12);

}  // namespace
}  // namespace lantern
