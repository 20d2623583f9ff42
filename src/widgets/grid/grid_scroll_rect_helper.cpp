/*
 * Turns a number of cells into pages, cell objects, page toggles and layout settings, then moves
 * the scroll view from page to page. SetGridLayout works out the last page index and a list with
 * one scroll position from 0 to 1 for each page. OnFlipPage and OnEndDrag choose a page, take its
 * position from that list as the target and announce it through OnDragEnd. OnFrame then steps the
 * view to the target while no drag is held. Until SetGridLayout has run there is no list, so the
 * end of a drag is ignored.
 */
#include "widgets/grid/grid_scroll_rect_helper.h"

#include <cmath>

#include "core/logger.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "widgets/paging/page_snap.h"

namespace lantern {
namespace {

using Helper = GridScrollRectHelper;

const Kind& kDataListKind = Describe<GridItemList>("DataList");
const Kind& kHelperKind = Describe<Helper, Component>("GridScrollRectHelper")
                              .Opaque()
                              .Field("smooting", &Helper::smooting)
                              .Field("RowSize", &Helper::RowSize)
                              .Field("ColumnSize", &Helper::ColumnSize)
                              .Field("srect", &Helper::srect)
                              .Field("LayoutTransform", &Helper::LayoutTransform)
                              .Field("ItemGroup", &Helper::ItemGroup)
                              .Field("ItemBlueprint", &Helper::ItemBlueprint)
                              .Field("PageToggleGroup", &Helper::PageToggleGroup)
                              .Field("toggleBlueprint", &Helper::toggleBlueprint)
                              .Field("m_isCanFlipPage", &Helper::m_isCanFlipPage)
                              .Field("LeftArrow", &Helper::LeftArrow)
                              .Field("RightArrow", &Helper::RightArrow);

void Show(const Handle<Holon>& holon, bool shown) {
  if (holon) holon->SetActive(shown);
}

}  // namespace

void GridScrollRectHelper::SetGridLayout(int NewCount, Transform* parentTrans) {
  const int perPage = RowSize * ColumnSize;
  // A page size of 0 or less would divide by zero; such a grid has one page, as an empty one has.
  const double pages = perPage > 0 ? std::ceil(static_cast<double>(NewCount) / perPage) : 0;
  // The cap of 256 pages keeps the last index at 255, the most that a uint8_t holds. With the
  // default page of 10 × 1, 25 cells give ceil(2.5) = 3 pages and a last index of 2.
  const int pageCount = pages > 0 ? static_cast<int>(std::min(pages, 256.0)) : 0;
  m_maxPageIndex = static_cast<uint8_t>(pageCount > 0 ? pageCount - 1 : 0);

  if (srect) {
    if (RectTransform* content = srect->GetContent())
      _group = content->GetHolon()->GetComponent<LayoutGroup>();
    _srectRect = srect->GetRectTransform();
  }
  if (!ItemGroup && LayoutTransform) ItemGroup = LayoutTransform->GetHolon()->GetComponent<ToggleGroup>();

  const int count = std::max(NewCount, 0);
  const int made = static_cast<int>(_itemList.size());
  if (made < count) GrowTo(count, parentTrans);
  if (made > count) ShrinkTo(count);
  MatchPageToggles(pageCount);

  // These steps come last because they read the page index set above, and the final one needs the
  // toggles that MatchPageToggles has just made.
  SetWidlthHeight();
  SetListPageProgress();
  SetArrow();
  SetPagePionPrompt();
}

void GridScrollRectHelper::GrowTo(int count, Transform* parent) {
  Holon& blueprint = Require(ItemBlueprint.Get());
  Transform* under = parent ? parent : LayoutTransform.Get();
  for (int i = static_cast<int>(_itemList.size()); i < count; ++i) {
    Holon* cell = Instantiate(blueprint);
    auto* item = cell->GetComponent<Griditem>();
    auto* toggle = cell->GetComponent<Toggle>();
    cell->GetTransform()->SetParent(under, true);
    cell->SetName("item_" + std::to_string(i + 1));
    // The template is switched off at the end of each growth, so a copy is switched on explicitly.
    cell->SetActive(true);
    cell->GetTransform()->SetLocalPosition({});
    if (ItemGroup && toggle) toggle->SetGroup(ItemGroup.Get());
    if (!item) Logger::Error("ItemBlueprint No script Add Griditem ", blueprint.GetName());
    _itemList.emplace_back(cell);
    // A cell without a Griditem is still entered, with an empty handle, so that the keys here stay
    // in step with the positions in _itemList. SetItemInfoByIndex reports such a cell when it is
    // addressed.
    _dataList->items.insert_or_assign(i, Handle<Griditem>(item));
  }
  blueprint.SetActive(false);
}

void GridScrollRectHelper::ShrinkTo(int count) {
  // Works from the end, so the remaining cells keep their indexes and their names.
  for (int i = static_cast<int>(_itemList.size()) - 1; i >= count; --i) {
    _dataList->items.erase(i);
    Handle<Holon> cell = _itemList.back();
    _itemList.pop_back();
    // The handle is empty if something else has already destroyed the cell, and then only the
    // entries go.
    if (cell) Destroy(cell.Get());
  }
}

// Keeps one toggle for each page, in two lists that grow and shrink together: the objects to
// destroy and their Toggle components by page. A page count of 0 removes them all.
void GridScrollRectHelper::MatchPageToggles(int pageCount) {
  if (!toggleBlueprint || !PageToggleGroup) return;
  int made = static_cast<int>(_toggleList.size());
  if (made < pageCount) {
    Holon& blueprint = *toggleBlueprint->GetHolon();
    for (; made < pageCount; ++made) {
      Holon* copy = Instantiate(blueprint);
      copy->GetTransform()->SetParent(PageToggleGroup->GetTransform(), true);
      copy->SetActive(true);
      auto* toggle = copy->GetComponent<Toggle>();
      if (toggle) {
        toggle->SetGroup(PageToggleGroup.Get());
        // Copies start switched off; SetPagePionPrompt turns on the one for the current page
        // afterwards.
        toggle->SetIsOn(false);
      }
      _toggleList.insert_or_assign(made, Handle<Toggle>(toggle));
      _toggleGoList.emplace_back(copy);
    }
    blueprint.SetActive(false);
  }
  for (; made > pageCount; --made) {
    _toggleList.erase(made - 1);
    Handle<Holon> copy = _toggleGoList.back();
    _toggleGoList.pop_back();
    if (copy) Destroy(copy.Get());
  }
}

void GridScrollRectHelper::SetItemInfoByIndex(int Index, const LuaTable& luaTable) {
  if (Index >= static_cast<int>(_itemList.size())) {
    return Logger::Error("Array out of bounds,Index ", Index, " : more than the ItemList.Count ");
  }
  if (Index < 0) throw Error("there is no cell {}", Index);
  const auto found = _dataList->items.find(Index);
  Griditem* item = found != _dataList->items.end() ? found->second.Get() : nullptr;
  if (!item) throw Error("the cell {} has no Griditem", Index);
  item->SetItemInfo(luaTable);
}

// While a drag is held, the page changes at once but the view stays until the drag ends.
void GridScrollRectHelper::OnFlipPage(int topage) {
  // Going back from page 0 asks for -1 and stays at 0, and the listeners are still told. The clamp
  // also keeps the index inside the progress list, which has one entry more than m_maxPageIndex.
  m_currentPage = std::clamp(topage, 0, static_cast<int>(m_maxPageIndex));
  _isMovePage = true;
  if (_listPageProgress) _targeProgress = ElementAt(*_listPageProgress, m_currentPage);
  OnDragEnd();
}

void GridScrollRectHelper::OnDragEnd() {
  onDragEnd.Invoke(m_currentPage);
  SetPagePionPrompt();
  SetArrow();
}

void GridScrollRectHelper::SetPagePionPrompt() {
  if (!toggleBlueprint || m_currentPage < 0 || m_currentPage >= static_cast<int>(_toggleList.size())) return;
  // Only switches a toggle on; switching off the previous one is left to the ToggleGroup they
  // share.
  if (Toggle* toggle = _toggleList[m_currentPage].Get()) toggle->SetIsOn(true);
}

void GridScrollRectHelper::SetArrow() {
  // Both arrows must be set, or neither is touched.
  if (!LeftArrow || !RightArrow) return;
  if (m_maxPageIndex == 0) {
    Show(LeftArrow, false);
    Show(RightArrow, false);
  } else if (m_currentPage == 0) {
    Show(LeftArrow, false);
    Show(RightArrow, true);
  } else {
    Show(LeftArrow, true);
    Show(RightArrow, m_currentPage != m_maxPageIndex);
  }
}

void GridScrollRectHelper::SetListPageProgress() {
  _listPageProgress.emplace();
  // A single page gets the position 0 directly, since the division below would be 0 by 0. Three
  // pages give 0, 0.5 and 1.
  if (m_maxPageIndex == 0) return _listPageProgress->push_back(0);
  for (int i = 0; i <= m_maxPageIndex; ++i) {
    _listPageProgress->push_back(static_cast<float>(i) / static_cast<float>(m_maxPageIndex));
  }
}

void GridScrollRectHelper::SetWidlthHeight() {
  // OnEnable also calls this, possibly before SetGridLayout has found the layout group.
  if (!_group) return;
  auto* grid = _group->As<GridLayoutGroup>();
  if (grid) {
    const int columns = m_maxPageIndex + 1;
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    if (_srectRect) {
      // With a single page there is nothing to scroll to, so the view is disabled; it is enabled
      // again once there are more.
      if (auto* view = _srectRect->GetHolon()->GetComponent<ScrollView>()) view->SetEnabled(columns != 1);
    }
  }
  Holon& holder = *_group->GetHolon();
  auto* fitter = holder.GetComponent<ContentSizeFitter>();
  // A grid gets a fitter added if it has none, while another kind of layout is fitted only if it
  // already has one.
  if (!fitter && !grid) return;
  if (!fitter) fitter = holder.AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  LayoutRebuilder::MarkForRebuild(_group->GetRectTransform());
}

void GridScrollRectHelper::OnBeginDrag(PointerEventData*) { _isDrag = true; }

void GridScrollRectHelper::OnEndDrag(PointerEventData*) {
  if (!_listPageProgress || !m_isCanFlipPage || !srect) return;
  _isDrag = false;
  const float position = srect->GetNormalizedPosition(0);
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(_listPageProgress->size()); ++i) {
    // The strict comparison gives a tie to the lower page. With positions 0, 0.5 and 1, a view
    // left at 0.7 goes to page 1, and one left at exactly 0.25 goes to page 0.
    if (std::abs((*_listPageProgress)[i] - position) < std::abs((*_listPageProgress)[nearest] - position)) {
      nearest = i;
    }
  }
  _isMovePage = true;
  _targeProgress = (*_listPageProgress)[nearest];
  m_currentPage = nearest;
  OnDragEnd();
}

void GridScrollRectHelper::OnFrame() {
  // A glide that a drag interrupts stays pending, and OnEndDrag then replaces its target with the
  // page nearest to where the view was left.
  if (_isDrag || !_isMovePage || !srect) return;
  if (StepTowardPage(*srect, _targeProgress, smooting)) _isMovePage = false;
}

}  // namespace lantern
