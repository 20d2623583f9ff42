/*
 * Keeps a window of items, from _itemTypeStart up to but not including _itemTypeEnd, as children
 * of the content. UpdateItems compares the content with the view and adds or drops rows at both
 * ends. Dropped cells wait in _hidecloneList, where InstantiateNextItem looks before it clones
 * cloneSource, and CellLuaFun then has a script fill the cell. The refill functions empty the
 * window and grow it again from a chosen item, while ScrollToCell moves the content frame by
 * frame. The order of the children must match the order of the items, since cells are found by
 * their distance from _itemTypeStart.
 */
#include "widgets/recycling/carousel_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/layout/layout_input.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "widgets/paging/scroll_index_callback.h"

namespace lantern {
namespace {

// Distances up to this come from the trip through world space, and count as none.
constexpr float kEdgeNoise = 0.01f;

// A copy, because the callers move cells to another parent while they loop, which changes the live
// list of children. Handles let them skip a cell that a script destroyed meanwhile.
std::vector<Handle<Transform>> ChildrenOf(const Transform& parent) {
  std::vector<Handle<Transform>> children;
  children.reserve(parent.Children().size());
  for (Transform* child : parent.Children()) children.emplace_back(child);
  return children;
}

}  // namespace

void CarouselScrollRect::OnCreate() {
  _directionSign = _axis == 0 ? 1 : -1;
  RectTransform* content = GetContent();
  auto* grid = content ? content->GetHolon()->GetComponent<GridLayoutGroup>() : nullptr;
  if (grid && !SuitsDirection(*grid)) Logger::Error(GetConstraintError());
}

// A negative value means not measured yet. The first call also stores the grid that GetGrid
// returns, and later calls reuse the result, so a layout group changed afterwards goes unnoticed.
float CarouselScrollRect::GetContentSpacing() {
  if (_contentSpacing >= 0) return _contentSpacing;
  _contentSpacing = 0;
  if (RectTransform* content = GetContent()) {
    if (auto* linear = content->GetHolon()->GetComponent<LinearLayoutGroup>())
      _contentSpacing = linear->GetSpacing();
    if (auto* grid = content->GetHolon()->GetComponent<GridLayoutGroup>()) {
      _grid = grid;
      // The horizontal list negates x in GetDimension, so a spacing of 10 arrives as -10 and needs
      // its sign removed.
      _contentSpacing = std::abs(GetDimension(grid->GetSpacing()));
    }
  }
  return _contentSpacing;
}

// Cells per row, measured once; 0 means not measured yet. The result is at least 1, as callers
// divide by it.
int CarouselScrollRect::GetContentConstraintCount() {
  if (_contentConstraintCount > 0) return _contentConstraintCount;
  _contentConstraintCount = 1;
  RectTransform* content = GetContent();
  if (auto* grid = content ? content->GetHolon()->GetComponent<GridLayoutGroup>() : nullptr) {
    if (grid->GetConstraint() == GridLayoutGroup::Constraint::Flexible) {
      Logger::Warn("[CarouselScrollRect] Flexible not supported yet");
    }
    _contentConstraintCount = std::max(grid->GetConstraintCount(), 1);
  }
  return _contentConstraintCount;
}

int CarouselScrollRect::CountCells() const { return GetContent() ? GetContent()->GetChildCount() : 0; }

float CarouselHorizontalScrollRect::GetSize(RectTransform& item) {
  // Comes first on purpose: this call fills in the grid that the next line asks for.
  const float spacing = GetContentSpacing();
  return spacing + (GetGrid() ? GetGrid()->GetCellSize().x : GetPreferredSize(item, 0));
}

float CarouselVerticalScrollRect::GetSize(RectTransform& item) {
  // As in the horizontal list, the grid is known only after this call. A grid cell 100 high with a
  // spacing of 10 measures 110.
  const float spacing = GetContentSpacing();
  return spacing + (GetGrid() ? GetGrid()->GetCellSize().y : GetPreferredSize(item, 1));
}

RectTransform* CarouselScrollRect::InstantiateNextItem(int itemIdx) {
  Holon* cell = nullptr;
  // Pool entries whose element no longer exists are thrown away until a usable one turns up.
  while (!cell && !_hidecloneList.empty()) {
    cell = _hidecloneList.back().Get();
    _hidecloneList.pop_back();
  }
  const bool isInstGo = !cell;
  if (isInstGo) cell = Instantiate(Require(cloneSource.Get()));
  cell->GetTransform()->SetParent(GetContent(), false);
  cell->SetActive(true);
  cell->SetName("ScrollItem_" + std::to_string(itemIdx + 1));
  // Runs last, so the script sees a cell that is already in the content, active and named. A new
  // clone goes to the init function, a pooled one to the update function.
  CellLuaFun(*cell->GetTransform(), itemIdx, isInstGo);
  return cell->GetRectTransform();
}

// Leaves _itemTypeStart and _itemTypeEnd alone; each caller keeps them in step itself.
void CarouselScrollRect::ReturnObject(Transform& item) {
  item.GetHolon()->SetActive(false);
  _hidecloneList.emplace_back(item.GetHolon());
  // Out of the content, so that CountCells and the layout no longer see the cell.
  item.SetParent(GetTransform(), false);
}

void CarouselScrollRect::ReturnAllCells() {
  if (!GetContent()) return;
  std::vector<Handle<Transform>> cells = ChildrenOf(*GetContent());
  // Backwards, because the pool is used from its back: the first cell goes in last and comes out
  // first, so a refill towards the end takes the cells in their old order.
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
    if (*cell) ReturnObject(**cell);
  }
}

void CarouselScrollRect::CellLuaFun(Transform& item, int idx, bool isInstGo) {
  auto* cell = item.GetHolon()->GetComponent<ScrollIndexCallback>();
  // The script may set texts and images by path, which needs the index.
  if (cell) cell->initCacheDic();
  const LuaFunction& function = isInstGo ? _initItemCallback : _updataItemCallback;
  if (!function || function.IsExpired()) return;
  // A failing script must not leave the window of items out of step with the cells.
  try {
    // Calls a copy, so that a script can replace this list's callback while it runs. Items count
    // from 1 for scripts, and `cell` is null when the element has no ScrollIndexCallback.
    LuaFunction(function).Call(_owner.lock(), cell, idx + 1);
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// A row just added can reach past the view by nearly its whole size. If the threshold were
// smaller, UpdateItems could drop that row again at once. A row of 150 lifts a threshold of 100 to
// 165.
void CarouselScrollRect::RaiseThreshold(float size) {
  if (size > 0 && size > threshold) threshold = size * 1.1f;
}

// Adds whole rows only and returns the size of the row, or 0 when there is no full row before the
// window, which ends the callers' loops.
float CarouselScrollRect::NewItemAtStart() {
  const int perRow = GetContentConstraintCount();
  if (IsLimited() && _itemTypeStart - perRow < 0) return 0;
  float size = 0;
  for (int i = 0; i < perRow; ++i) {
    --_itemTypeStart;
    RectTransform* item = InstantiateNextItem(_itemTypeStart);
    // Items come in descending order, each put in front: from a start of 6 with three per row, 5,
    // 4 and 3 are made and end up as 3, 4, 5.
    item->SetAsFirstSibling();
    size = std::max(GetSize(*item), size);
  }
  // With the pivot at the start, a row added there pushes the others along. This shift takes them
  // back to where they were on the screen. A reversed list needs it at the other end.
  if (!reverseDirection) ShiftContent(GetVector(size));
  RaiseThreshold(size);
  return size;
}

float CarouselScrollRect::NewItemAtEnd() {
  if (IsLimited() && _itemTypeEnd >= totalCount) return 0;
  const int perRow = GetContentConstraintCount();
  // Completes a short last row first: with 8 cells and three per row this is 1, with 9 cells it is
  // a full 3.
  const int count = perRow - CountCells() % perRow;
  float size = 0;
  for (int i = 0; i < count; ++i) {
    RectTransform* item = InstantiateNextItem(_itemTypeEnd);
    size = std::max(GetSize(*item), size);
    ++_itemTypeEnd;
    if (IsLimited() && _itemTypeEnd >= totalCount) break;
  }
  if (reverseDirection) ShiftContent(-GetVector(size));
  RaiseThreshold(size);
  return size;
}

float CarouselScrollRect::DeleteItemAtStart() {
  const int perRow = GetContentConstraintCount();
  // While the list moves, rows at the start stay once the window has come to the last items. The 0
  // ends the loop in UpdateItems.
  if (IsMoving() && IsLimited() && _itemTypeEnd >= totalCount - 1) return 0;
  if (CountCells() == 0) return 0;
  float size = 0;
  for (int i = 0; i < perRow && CountCells() > 0; ++i) {
    Transform& item = *GetContent()->GetChild(0);
    size = std::max(GetSize(*item.AsRect()), size);
    ReturnObject(item);
    ++_itemTypeStart;
  }
  if (!reverseDirection) ShiftContent(-GetVector(size));
  return size;
}

float CarouselScrollRect::DeleteItemAtEnd() {
  const int perRow = GetContentConstraintCount();
  if (IsMoving() && IsLimited() && _itemTypeStart < perRow) return 0;
  if (CountCells() == 0) return 0;
  float size = 0;
  for (int i = 0; i < perRow && CountCells() > 0; ++i) {
    Transform& item = *GetContent()->GetChild(CountCells() - 1);
    size = std::max(GetSize(*item.AsRect()), size);
    ReturnObject(item);
    --_itemTypeEnd;
    // Stops at a row's border, so a short last row goes alone: with an end of 8 and three per row,
    // only items 7 and 6 are dropped.
    if (_itemTypeEnd % perRow == 0) break;
  }
  if (reverseDirection) ShiftContent(GetVector(size));
  return size;
}

bool CarouselScrollRect::UpdateItems(const Rect& viewBounds, const Rect& contentBounds) {
  bool changed = false;
  // Each side first fills a gap at the view's edge, or else drops what lies well beyond it.
  const auto adjust = [&](float reach, float (CarouselScrollRect::*add)(),
                          float (CarouselScrollRect::*drop)()) {
    float total = 0;
    if (reach < 0) {
      // The bounds are not measured again inside the loop; `total` stands for the change. With a
      // reach of -150 and rows of 100, two rows are added. The initial 1 only lets the loop begin.
      for (float size = 1; size > 0 && -reach > total;) total += size = (this->*add)();
    } else if (reach > threshold) {
      // With a reach of 350, a threshold of 100 and rows of 100, three rows go and 50 stays beyond
      // the edge.
      for (float size = 1; size > 0 && reach > threshold + total;) total += size = (this->*drop)();
    }
    changed |= total > 0;
  };
  adjust(GetEndReach(viewBounds, contentBounds), &CarouselScrollRect::NewItemAtEnd,
         &CarouselScrollRect::DeleteItemAtEnd);
  adjust(GetStartReach(viewBounds, contentBounds), &CarouselScrollRect::NewItemAtStart,
         &CarouselScrollRect::DeleteItemAtStart);
  return changed;
}

// Returns the length added, which may exceed the view: rows of 120 in a view of 500 give 600.
float CarouselScrollRect::FillView(bool atStart) {
  const float toFill = GetViewBounds().Size()[_axis];
  float filled = 0;
  while (filled < toFill) {
    const float size = atStart ? NewItemAtStart() : NewItemAtEnd();
    // Without this, a list out of items, or with cells of no size, would loop forever.
    if (size <= 0) break;
    filled += size;
  }
  return filled;
}

void CarouselScrollRect::PlaceContent(float position) {
  RectTransform& content = *GetContent();
  Vector2 place = content.GetAnchoredPosition();
  place[_axis] = position;
  content.SetAnchoredPosition(place);
}

void CarouselScrollRect::RefillCells(int offset, int offsetPos) {
  if (!cloneSource || !GetContent()) return;
  StopMovement();
  // The window starts out empty here, and FillView widens it. A reversed list of 50 with offset 0
  // begins at 50 and adds 49, 48 and so on.
  _itemTypeStart = _itemTypeEnd = reverseDirection ? totalCount - offset : offset;
  ReturnAllCells();
  FillView(reverseDirection);
  PlaceContent(static_cast<float>(offsetPos));
}

void CarouselScrollRect::RefillCellsFromEnd(int offset, int offsetPos) {
  // Needs a known end and a single cell per row; otherwise the list stays as it is.
  if (!IsLimited() || GetContentConstraintCount() >= 2 || !cloneSource || !GetContent()) return;
  StopMovement();
  _itemTypeStart = _itemTypeEnd = reverseDirection ? offset : totalCount - offset;
  ReturnAllCells();
  const float toFill = GetViewBounds().Size()[_axis];
  // Whatever was filled beyond the view must hang out on the far side. In a vertical list, 600
  // filled in a view of 500 puts the content at 100 above `offsetPos`; in a horizontal one, at 100
  // to the left.
  float excess = std::max(0.0f, FillView(!reverseDirection) - toFill);
  if (reverseDirection) excess = -excess;
  const auto position = static_cast<float>(offsetPos);
  PlaceContent(_axis == 0 ? position - excess : position + excess);
}

void CarouselScrollRect::RefreshCells() {
  if (!IsActiveAndEnabled() || !GetContent()) return;
  // The end is counted anew from the start. If a window of 8 to 14 meets a totalCount of 12, four
  // cells are updated, two are pooled and the end becomes 12.
  _itemTypeEnd = _itemTypeStart;
  for (const Handle<Transform>& cell : ChildrenOf(*GetContent())) {
    if (!cell) continue;
    // An unlimited list has an item for every cell.
    if (!IsLimited() || _itemTypeEnd < totalCount) {
      CellLuaFun(*cell, _itemTypeEnd, false);
      ++_itemTypeEnd;
    } else {
      ReturnObject(*cell);
    }
  }
}

void CarouselScrollRect::ClearCells() {
  // With a count of 0 the list is limited and empty, so neither end can add a row until a script
  // sets a new count.
  _itemTypeStart = _itemTypeEnd = totalCount = 0;
  if (!GetContent()) return;
  // Out of the content at once, so that a refill in this frame neither counts nor pools them, and renamed as
  // every element waiting to be destroyed is, so that no lookup by name finds them meanwhile.
  for (const Handle<Transform>& cell : ChildrenOf(*GetContent())) {
    if (!cell) continue;
    Holon& holon = *cell->GetHolon();
    holon.SetName(holon.GetName() + "_WaitDestory");
    holon.SetActive(false);
    cell->SetParent(GetTransform(), false);
    Destroy(&holon);
  }
}

void CarouselScrollRect::SrollToCell(int index, float speed) {
  // An unlimited list takes any index, negative ones included.
  if (IsLimited() && (index < 0 || index >= totalCount)) return Logger::Warn("invalid index ", index);
  if (!(speed > 0)) return Logger::Warn("invalid speed ", speed);
  // An earlier scroll must end first, or both would move the content in the same frames.
  StopTasklets(*this);
  StartTasklet(ScrollToCell(this, index, speed), this);
}

Rect CarouselScrollRect::GetBounds4Item(int index) const {
  // The first child shows item _itemTypeStart, so with a start of 8, item 10 is child 2.
  Transform* cell = GetContent() ? GetContent()->GetChild(index - _itemTypeStart) : nullptr;
  return cell && cell->AsRect() ? GetBoundsInView(*cell->AsRect()) : Rect();
}

// Static with a handle, because the list may be destroyed during a wait; the handle is tested
// after each one.
Tasklet CarouselScrollRect::ScrollToCell(Handle<CarouselScrollRect> list, int index, float speed) {
  list->_scrollingToCell = true;
  co_await NextFrame();
  while (list && list->_scrollingToCell) {
    CarouselScrollRect& self = *list;
    // A drag suspends the scroll without ending it.
    if (!self.IsDragging()) {
      const float step = Clock::Delta() * speed;
      float move = 0;
      // An item outside the window has no cell to measure, so the content moves at full speed
      // towards its side until the window includes it.
      if (index < self._itemTypeStart) {
        move = -step;
      } else if (index >= self._itemTypeEnd) {
        move = step;
      } else {
        const Rect view = self.GetViewBounds();
        const float distance = self.GetDistanceToView(view, self.GetBounds4Item(index));
        const Rect content = self.GetBoundsInView(*self.GetContent());
        // The last items of a clamped or elastic list can never reach the edge of the view.
        const bool atEnd =
            self.IsLimited() &&
            (distance > 0
                 ? self._itemTypeEnd >= self.totalCount && self.GetEndReach(view, content) <= kEdgeNoise
                 : self._itemTypeStart <= 0 && self.GetStartReach(view, content) <= kEdgeNoise);
        if (atEnd) {
          self._scrollingToCell = false;
        } else if (std::abs(distance) < step) {
          move = distance;
          self._scrollingToCell = false;
        } else {
          move = std::copysign(step, distance);
        }
      }
      if (move != 0) self.ShiftContent(self.GetVector(move));
    }
    if (list->_scrollingToCell) co_await NextFrame();
  }
  if (!list) co_return;
  list->StopMovement();
  list->RememberState();
}

void CarouselScrollRect::SetItmeData() { Logger::Info("   SetItmeData   "); }

}  // namespace lantern
