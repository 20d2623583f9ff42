/*
 * Splits a scroll view into evenly spaced pages and moves between them. OnCreate computes the
 * scroll position of each page, so the item counts must be set before it runs. A released drag or
 * a page call then picks a page, stores its position as the target and reports the change through
 * ChangePage. OnFrame glides to the target unless moves are set to be instant.
 */
#include "widgets/paging/flip_page_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/describe.h"
#include "widgets/paging/page_snap.h"

namespace lantern {

void FlipPageLayout::OnCreate() {
  srect = GetHolon()->GetComponent<ScrollView>();
  // 23 items at 5 per page give 23 / 5 - 1 = 3, the index of the last page. The limit is -1 when
  // pageCount is 0 or there are fewer items than fill one page.
  _pageIndexMax = pageCount == 0 ? -1.0f : static_cast<float>(ItemCount / pageCount - 1);
  // The list starts with 0 for the first page; a limit of 3 adds 1/3, 2/3 and 1. With a limit of 0
  // or -1 the loop doesn't run, so nothing is divided by zero.
  for (int i = 1; i <= static_cast<int>(_pageIndexMax); ++i) _listPageValue.push_back(i / _pageIndexMax);
}

void FlipPageLayout::OnFrame() {
  // _isEndMove is true while a glide is still under way and is cleared on arrival. A drag pauses
  // the glide, so the two don't fight over the position.
  if (_isDrag || !_isEndMove || !srect) return;
  if (StepTowardPage(*srect, _targetPos, smooting)) _isEndMove = false;
}

// Dropping the last reference releases a function.
void FlipPageLayout::OnDestroy() {
  // The listeners hold copies of the functions as well, so both the event and the list must be
  // emptied.
  onDragEnd.RemoveAllListeners();
  _luaFunctions.clear();
}

void FlipPageLayout::OnBeginDrag(PointerEventData*) { _isDrag = true; }

// Flips once the drag has covered a tenth of the distance between pages. With a limit of 3 that is
// 0.1 / 3, about 0.033: released at 0.4, page 1 at 0.333 flips to page 2, but released at 0.35 it
// glides back. ChangePage runs in both cases.
void FlipPageLayout::OnEndDrag(PointerEventData*) {
  _isDrag = false;
  const float position = srect ? srect->GetNormalizedPosition(0) : 0;
  // Scripts may have written any number to CurPage.
  const int from = std::clamp(_CurPage, 0, static_cast<int>(_listPageValue.size()) - 1);
  const float away = position - _listPageValue[from];
  int page = _CurPage;
  // One page has no limit, and fewer than one has a negative one.
  const bool farEnough = _pageIndexMax != 0 && std::abs(away) > 0.1f / _pageIndexMax;
  if (farEnough) {
    // A limit of -1 pulls the result down to -1, and the next line lifts it to page 0.
    const float next = std::min(static_cast<float>(away > 0 ? _CurPage + 1 : _CurPage - 1), _pageIndexMax);
    page = std::max(static_cast<int>(next), 0);
  }
  _targetPos = PageValue(page);
  _isEndMove = true;
  _CurPage = page;
  ChangePage();
}

void FlipPageLayout::MoveToPage(int page) {
  // std::clamp needs a lower bound no greater than the upper one, so a negative limit is handled
  // apart.
  page = _pageIndexMax < 0 ? 0 : std::clamp(page, 0, static_cast<int>(_pageIndexMax));
  _CurPage = page;
  _targetPos = PageValue(page);
  ChangePage();
  // By now the listeners have heard of the new page, before the view moves. An instant move also
  // cancels a glide in progress.
  if (isNotPlayMove) {
    if (srect) srect->SetNormalizedPosition(0, _targetPos);
    _isEndMove = false;
  } else {
    _isEndMove = true;
  }
}

float FlipPageLayout::PageValue(int page) const {
  // The list is never empty, so the clamp yields a valid index even for a page number that a
  // script made up.
  return _listPageValue[std::clamp(page, 0, static_cast<int>(_listPageValue.size()) - 1)];
}

void FlipPageLayout::ChangePage() {
  onDragEnd.Invoke(_CurPage);
  // There may be fewer toggles than pages; a page without one is skipped.
  if (_CurPage >= 0 && _CurPage < static_cast<int>(PagePionPrompt.size())) {
    if (Toggle* toggle = PagePionPrompt[_CurPage].Get()) toggle->SetIsOn(true);
  }
  // Both arrows must exist, or neither is updated. With a limit of 3, page 0 hides the left one
  // and page 3 the right one; with a single page both are hidden.
  if (!LeftArrow || !RightArrow) return;
  const bool onlyOne = _pageIndexMax <= 0;
  LeftArrow->SetActive(!onlyOne && _CurPage != 0);
  RightArrow->SetActive(!onlyOne && static_cast<float>(_CurPage) != _pageIndexMax);
}

void FlipPageLayout::SetOnDragLuaFunction(const std::shared_ptr<ViewScript>& script,
                                          const LuaFunction& luafunc) {
  // The weak pointer keeps the listener from holding the view alive. Once the view is gone the
  // function is still called, with a null view; a function that has expired is not.
  onDragEnd.AddListener([view = std::weak_ptr(script), luafunc](int page) {
    if (luafunc && !luafunc.IsExpired()) luafunc.Call(view.lock(), page);
  });
  AddLuaFunctions(luafunc);
}

void FlipPageLayout::AddLuaFunctions(const LuaFunction& luaFun) {
  if (std::ranges::find(_luaFunctions, luaFun) == _luaFunctions.end()) _luaFunctions.push_back(luaFun);
}

namespace {

using Flip = FlipPageLayout;

// Scripts reach CurPage through its getter and setter, which checks no range. That is why the code
// above clamps _CurPage before using it as an index.
const Kind& kFlipPageLayoutKind = Describe<Flip, Component>("FlipPageLayout")
                                      .Exported()
                                      .Field("smooting", &Flip::smooting)
                                      .Field("ItemCount", &Flip::ItemCount)
                                      .Field("pageCount", &Flip::pageCount)
                                      .Field("PagePionPrompt", &Flip::PagePionPrompt)
                                      .Field("LeftArrow", &Flip::LeftArrow)
                                      .Field("RightArrow", &Flip::RightArrow)
                                      .Variable("srect", &Flip::srect)
                                      .Derived("CurPage", &Flip::GetCurPage, &Flip::SetCurPage)
                                      .Method("OnBeginDrag", &Flip::OnBeginDrag)
                                      .Method("OnEndDrag", &Flip::OnEndDrag)
                                      .Method("OnPreviousPage", &Flip::OnPreviousPage)
                                      .Method("OnNextPage", &Flip::OnNextPage)
                                      .Method("OnFlipPage", &Flip::OnFlipPage)
                                      .Method("SetNotPlayMove", &Flip::SetNotPlayMove)
                                      .Method("SetOnDragLuaFunction", &Flip::SetOnDragLuaFunction);

}  // namespace
}  // namespace lantern
