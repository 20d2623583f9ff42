// The members of a view that drive its paged grids and their cells.
#include "ui/addressed_member.h"
#include "ui/missing_element.h"
#include "ui/view_binding.h"
#include "ui/view_handler.h"
#include "widgets/grid/grid_scroll_rect_helper.h"

namespace lantern {
namespace {

using Helper = GridScrollRectHelper;

void SetGridScrollItemLayout(ViewScript& view, Helper& grid, int itemNum, std::string_view itemParentPath) {
  Transform* parent = nullptr;
  // An empty path leaves the parent null, which makes SetGridLayout use LayoutTransform. A path
  // that finds nothing is logged and the grid keeps its cells as they are, instead of getting new
  // ones in the wrong place.
  if (!itemParentPath.empty()) {
    parent = LogIfMissing(view.FindElement(ElementAddress::Direct(itemParentPath)),
                          "can not find Transform  by :", itemParentPath);
    if (!parent) return;
  }
  grid.SetGridLayout(itemNum, parent);
}

// Each entry is {cell number from 1, command}.
void SetGridItemInfo(Helper& grid, const std::vector<LuaTable>& luaTable) {
  // The entry {3, command} reaches the cell at index 2. Entries are applied in order, so an error
  // in one leaves the earlier ones applied and the later ones not.
  for (const LuaTable& entry : luaTable)
    grid.SetItemInfoByIndex(entry.Get<int>(1) - 1, entry.Get<LuaTable>(2));
}

void SetItemAddClickByPath(ViewScript& view, Helper& grid, int itemindex, std::string_view path,
                           const LuaFunction& luafunc) {
  const auto& items = grid.GetDataList()->items;
  const auto found = items.find(itemindex - 1);
  // A number without a cell and a cell without a Griditem both end up null here and fail, whereas
  // a wrong path inside the cell is only logged.
  Griditem& item = Require(found != items.end() ? found->second.Get() : nullptr);
  Transform* target =
      LogIfMissing(item.GetTransform()->Find(path),
                   "SetGridItemAddClickByPath(), Can not find the Transform in this path :", path);
  if (target) BindRelay(view, RelayEvent::Click, target->GetHolon(), luafunc);
}

// Hands out the grid's own list, not a copy, so cells made or destroyed later show up in it.
std::shared_ptr<GridItemList> GetDataList(Helper& grid) { return grid.GetDataList(); }

void AddOnEndDrag(ViewScript& view, Helper& grid, const LuaFunction& luafunc) {
  // Each call adds one more listener. The page it receives counts from 0, unlike the cell numbers
  // that scripts pass in.
  grid.onDragEnd.AddListener([handler = ViewHandler(view, luafunc)](int page) { handler(page); });
}

const Kind& kGridMembers = Extend<ViewScript>()
                               .Method("GetGriditem", ByName<Itself<Griditem>>)
                               .Method("SetGriditemToItemInfo", ByName<&Griditem::SetItemInfo>)
                               .Method("GetGSRH", ByName<Itself<Helper>>)
                               .Method("SetGridScrollItemLayout", ByName<SetGridScrollItemLayout>)
                               .Method("SetGridItemInfoByGridNameAndItemLuaTable", ByName<SetGridItemInfo>)
                               .Method("SetItemAddClickByPath", ByName<SetItemAddClickByPath>)
                               .Method("GetGridItemListByGridName", ByName<GetDataList>)
                               .Method("AddGridScrollRectHelperOnEndDrag", ByName<AddOnEndDrag>)
                               .Method("SetScrollRectHelperOnNextPage", ByName<&Helper::OnNextPage>)
                               .Method("SetScrollRectHelperOnPreviousPage", ByName<&Helper::OnPreviousPage>)
                               .Method("SetScrollRectHelperOnFlipPage", ByName<&Helper::OnFlipPage>)
                               .Method("SetScrollRectHelperCanFlipPage", ByName<&Helper::SetCanFlipPage>);

}  // namespace
}  // namespace lantern
