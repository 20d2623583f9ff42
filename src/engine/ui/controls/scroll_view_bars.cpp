/*
 * Keeps a scroll view and its two scrollbars in step, in both directions. A bar's move arrives
 * through onMoved and becomes a normalized position; UpdateBars goes the other way, showing or
 * hiding each bar and then setting its size and value. The _updatingBars flag spans that second
 * path, so the notifications it causes do not scroll the view again. For bars that expand the
 * viewport, SetLayoutHorizontal sizes the viewport and SetLayoutVertical then aligns the bars with
 * it, so they have to run in that order.
 */
#include <cmath>

#include "engine/base/scope_exit.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace lantern {
namespace {

// Smaller changes come from moving the whole view, and are no news to the bar's listeners.
constexpr float kLeastBarChange = 1e-5f;

}  // namespace

Scrollbar* ScrollView::GetScrollbar(int axis) const { return _bars[axis].control.Get(); }

void ScrollView::SetScrollbar(int axis, Scrollbar* bar) {
  const Event<float>::Listener follow(this,
                                      axis == 0 ? &ScrollView::OnBarMoved<0> : &ScrollView::OnBarMoved<1>);
  if (Scrollbar* old = GetScrollbar(axis)) old->onMoved.RemoveListener(follow);
  if (bar) bar->onMoved.AddListener(follow);
  _bars[axis].control = bar;
  // Without a last reading, the next PlaceBarHandle writes to the new bar even if the view has not
  // moved.
  _bars[axis].shown.reset();
  MarkLayoutStale();
}

template <int kAxis>
void ScrollView::OnBarMoved(float value) {
  if (!_updatingBars && IsActive()) SetNormalizedPosition(kAxis, value);
}

bool ScrollView::Overflows(int axis) const {
  return (GetContentBounds().Size() - GetViewBounds().Size())[axis] > kRoundingNoise;
}

void ScrollView::UpdateBars() {
  if (_updatingBars) return;
  _updatingBars = true;
  const ScopeExit done([this] { _updatingBars = false; });
  for (const int axis : {0, 1}) {
    ShowBarIfNeeded(axis);
    PlaceBarHandle(axis);
  }
}

void ScrollView::ShowBarIfNeeded(int axis) {
  const Bar& bar = _bars[axis];
  const bool hides = bar.visibility == ScrollbarVisibility::AutoHide ||
                     bar.visibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  if (!bar.control || !hides) return;
  const bool needed = Scrolls(axis) && Overflows(axis);
  // Going on only after a change keeps each update from marking the layout stale again.
  if (bar.control->GetHolon()->IsActive() == needed) return;
  bar.control->GetHolon()->SetActive(needed);
  MarkLayoutStale();
}

void ScrollView::PlaceBarHandle(int axis) {
  Bar& bar = _bars[axis];
  if (!bar.control) return;
  // The handle shrinks while the content is pulled past an edge.
  const float inView = GetViewBounds().Size()[axis] - std::abs(GetWayBack()[axis]);
  const float whole = GetContentBounds().Size()[axis];
  // Content of 400 in a view of 100 gives 0.25; pulled 20 past an edge, it gives 80 / 400 = 0.2.
  // Empty content gives a full-length handle.
  const BarReading reading{whole > 0 ? inView / whole : 1, GetNormalizedPosition(axis)};
  // Compares with what was last written, so small changes add up until together they pass the
  // limit.
  if (bar.shown &&
      std::abs(bar.shown->size - reading.size) + std::abs(bar.shown->value - reading.value) < kLeastBarChange)
    return;
  bar.shown = reading;
  bar.control->SetSize(reading.size);
  if (bar.control) bar.control->SetValue(reading.value);
}

RectTransform* ScrollView::FindExpandingBar(int axis) const {
  const Bar& bar = _bars[axis];
  if (!bar.control || !_viewport || bar.visibility != ScrollbarVisibility::AutoHideAndExpandViewport)
    return nullptr;
  RectTransform* element = bar.control->GetRectTransform();
  // SetLayoutVertical copies anchors and offsets from the viewport to the bar, and these mean the
  // same place only under a common parent.
  const bool sideBySide =
      element && element->GetParent() == GetTransform() && _viewport->GetParent() == GetTransform();
  return sideBySide ? element : nullptr;
}

float ScrollView::GetBarRoom(int axis) const {
  const RectTransform* bar = FindExpandingBar(axis);
  if (!bar || !Scrolls(axis) || !Overflows(axis)) return 0;
  // The room is the bar's thickness: height for the horizontal bar, width for the vertical one.
  return bar->GetRect().Size()[1 - axis] + _bars[axis].spacing;
}

void ScrollView::SetLayoutHorizontal() {
  if (!FindExpandingBar(0) && !FindExpandingBar(1)) return;
  // Each bar narrows the view, which may re-wrap the content and call for the other.
  _viewport->Stretch();
  // The vertical bar has a second turn because the horizontal one takes height. Content 100 high
  // fits a view of 110, but not the 90 that a bar 20 high leaves.
  for (const int axis : {1, 0, 1}) {
    LayoutRebuilder::RebuildNow(GetContent());
    if (!_viewport) return;
    if (axis == 0) _viewport->SetOffsetMin({0, GetBarRoom(0)});
    if (axis == 1) _viewport->SetOffsetMax({-GetBarRoom(1), 0});
  }
}

void ScrollView::SetLayoutVertical() {
  for (const int axis : {0, 1}) {
    RectTransform* bar = FindExpandingBar(axis);
    if (!bar) continue;
    // As long as the viewport, so that the two bars leave their common corner free.
    const auto along = [axis](Vector2 vector, Vector2 source) {
      vector[axis] = source[axis];
      return vector;
    };
    bar->SetAnchorMin(along(bar->GetAnchorMin(), _viewport->GetAnchorMin()));
    bar->SetAnchorMax(along(bar->GetAnchorMax(), _viewport->GetAnchorMax()));
    bar->SetOffsetMin(along(bar->GetOffsetMin(), _viewport->GetOffsetMin()));
    bar->SetOffsetMax(along(bar->GetOffsetMax(), _viewport->GetOffsetMax()));
  }
}

}  // namespace lantern
