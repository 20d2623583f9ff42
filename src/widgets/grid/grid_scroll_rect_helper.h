// A horizontal scroll view of cells cloned from a template, turned like a book of pages, with a toggle for
// each page and arrows to either side.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle_group.h"
#include "engine/ui/events/handlers.h"
#include "engine/ui/layout/layout_group.h"
#include "widgets/grid/griditem.h"

namespace lantern {

// The cells by index from 0, which scripts get without members.
struct GridItemList {
  std::map<int, Handle<Griditem>> items;
};

// A page is RowSize × ColumnSize cells, and the content's grid gets one column for each page. Page numbers
// start at 0, cell names at "item_1".
class GridScrollRectHelper final : public Component, public BeginDragHandler, public EndDragHandler {
 public:
  // Makes or destroys cells until there are `NewCount`, under `parentTrans` or else under LayoutTransform.
  void SetGridLayout(int NewCount, Transform* parentTrans);
  // An index at or past the number of cells is logged, and a negative one or a cell without a Griditem is an
  // error.
  void SetItemInfoByIndex(int Index, const LuaTable& luaTable);

  // Each makes the page current, clamped to the pages, and glides there once no drag is held.
  void OnFlipPage(int topage);
  void OnPreviousPage() { OnFlipPage(m_currentPage - 1); }
  void OnNextPage() { OnFlipPage(m_currentPage + 1); }
  void SetCanFlipPage(bool isCanFlipPage) { m_isCanFlipPage = isCanFlipPage; }

  // The page has changed: tells the listeners, then the toggles and arrows.
  void OnDragEnd();
  void SetPagePionPrompt();
  void SetArrow();
  void SetListPageProgress();
  void SetWidlthHeight();

  void OnBeginDrag(PointerEventData* event) override;
  void OnEndDrag(PointerEventData* event) override;
  void OnEnable() override { SetWidlthHeight(); }
  void OnFrame() override;

  const std::shared_ptr<GridItemList>& GetDataList() const { return _dataList; }
  uint8_t GetMaxPageIndex() const { return m_maxPageIndex; }
  int GetCurrentPage() const { return m_currentPage; }

  float smooting = 5;
  int RowSize = 10;
  int ColumnSize = 1;
  Handle<ScrollView> srect;
  Handle<RectTransform> LayoutTransform;
  Handle<ToggleGroup> ItemGroup;
  Handle<Holon> ItemBlueprint;
  Handle<ToggleGroup> PageToggleGroup;
  Handle<Toggle> toggleBlueprint;
  bool m_isCanFlipPage = true;
  Handle<Holon> LeftArrow;
  Handle<Holon> RightArrow;
  // With the current page, after every change of page.
  Event<int> onDragEnd;

 private:
  void GrowTo(int count, Transform* parent);
  void ShrinkTo(int count);
  void MatchPageToggles(int pageCount);

  Handle<LayoutGroup> _group;
  Handle<RectTransform> _srectRect;
  std::shared_ptr<GridItemList> _dataList = std::make_shared<GridItemList>();
  std::vector<Handle<Holon>> _itemList;
  std::map<int, Handle<Toggle>> _toggleList;
  std::vector<Handle<Holon>> _toggleGoList;
  std::optional<std::vector<float>> _listPageProgress;
  bool _isDrag = false;
  bool _isMovePage = false;
  float _targeProgress = 0;
  uint8_t m_maxPageIndex = 0;
  int m_currentPage = 0;
};

}  // namespace lantern
