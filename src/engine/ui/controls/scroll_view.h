// Content that is dragged, coasts and springs back behind a viewport: the core of every scrolling element.
#pragma once

#include <array>
#include <optional>

#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/controls/shared_event.h"
#include "engine/ui/events/handlers.h"
#include "engine/ui/layout/layout_controller.h"
#include "engine/ui/layout/layout_input.h"

namespace lantern {

class Scrollbar;

// Its description has all the settings and operations, so `Describe<MyList, ScrollView>` inherits them. It
// moves in real time. Axis 0 is horizontal, axis 1 vertical.
class ScrollView : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public CanvasElement,
                   public LayoutInput,
                   public LayoutController {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

  RectTransform* GetContent() const { return _content.Get(); }
  void SetContent(RectTransform* content) { ChangeLayout(_content, Handle<RectTransform>(content)); }
  RectTransform* GetViewport() const { return _viewport.Get(); }
  void SetViewport(RectTransform* viewport) { ChangeLayout(_viewport, Handle<RectTransform>(viewport)); }
  // The viewport, or without one the element itself.
  RectTransform* GetViewRect() const { return _viewport ? _viewport.Get() : GetRectTransform(); }

  // 0 is the left or bottom end and 1 the other; an overshoot lies outside that range.
  float GetNormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float position);
  Vector2 GetNormalizedPosition() const { return {GetNormalizedPosition(0), GetNormalizedPosition(1)}; }
  void SetNormalizedPosition(Vector2 position);

  Scrollbar* GetScrollbar(int axis) const;
  void SetScrollbar(int axis, Scrollbar* bar);
  ScrollbarVisibility GetScrollbarVisibility(int axis) const { return _bars[axis].visibility; }
  void SetScrollbarVisibility(int axis, ScrollbarVisibility when) {
    ChangeLayout(_bars[axis].visibility, when);
  }
  float GetScrollbarSpacing(int axis) const { return _bars[axis].spacing; }
  void SetScrollbarSpacing(int axis, float spacing) { ChangeLayout(_bars[axis].spacing, spacing); }

  // Active and enabled, with content and a rectangle to see it through.
  bool IsActive() const { return IsActiveAndEnabled() && _content && GetViewRect(); }
  bool IsDragging() const { return _dragging; }
  void StopMovement() { velocity = {}; }

  void OnInitializePotentialDrag(PointerEventData* event) override;
  void OnBeginDrag(PointerEventData* event) override;
  void OnDrag(PointerEventData* event) override;
  void OnEndDrag(PointerEventData* event) override;
  void OnScroll(PointerEventData* event) override;

  void Rebuild(RebuildStage stage) override;
  int GetLayoutPriority() override { return -1; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnRectChanged() override { MarkLayoutStale(); }

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // about the seconds that springing back takes
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the speed that is left after a second
  float scrollSensitivity = 1;      // units for each notch of the wheel
  Vector2 velocity;
  // Raised late in each frame in which the content has moved, or it or the view has changed size.
  SharedEvent<Vector2> onValueChanged = std::make_shared<Event<Vector2>>();

 protected:
  ScrollView() = default;

  // Both in the view rectangle's space.
  Rect GetViewBounds() const;
  Rect GetBoundsInView(const RectTransform& element) const;

  // Called whenever scrolling has moved the content, for a list that makes and drops its rows as they come
  // and go. Returns whether it changed any; the layout is then brought up to date.
  virtual bool UpdateItems(const Rect& /*viewBounds*/, const Rect& /*contentBounds*/) { return false; }
  // A factor on the give of elastic content that is dragged past an edge.
  virtual float GetRubberScale() const { return 1; }

  // Scrolls along the axes that are switched on, without regard to the edges.
  void SetContentAnchoredPosition(Vector2 position);
  // Moves the content without scrolling it: a drag and the measured speed carry on from the new place.
  void ShiftContent(Vector2 shift);
  void RefreshItems();
  // Takes the present state as the one that the listeners know.
  void RememberState() { _reported = MeasureState(); }

 private:
  // Distances up to this come from the trip through world space, and count as none.
  static constexpr float kRoundingNoise = 0.01f;

  struct BarReading {
    float size;
    float value;
  };
  struct Bar {
    Handle<Scrollbar> control;
    ScrollbarVisibility visibility = ScrollbarVisibility::Permanent;
    float spacing = 0;
    std::optional<BarReading> shown;  // what the view last told it
  };
  struct State {
    Vector2 position;
    Vector2 viewSize;
    Vector2 contentSize;
    bool operator==(const State&) const = default;
  };

  template <class T>
  void ChangeLayout(T& setting, T value) {
    if (setting == value) return;
    setting = value;
    MarkLayoutStale();
  }
  void MarkLayoutStale();

  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  // Widened about the content's pivot to at least the size of the view.
  Rect GetContentBounds() const;
  State MeasureState() const;
  // The move that would bring the content back to the edges of the view.
  Vector2 GetWayBack() const;
  void MoveContent(Vector2 move);
  void Coast(float seconds);

  template <int kAxis>
  void OnBarMoved(float value);
  bool Overflows(int axis) const;
  // The bar of that axis, if it is set to make room for itself beside the viewport.
  RectTransform* FindExpandingBar(int axis) const;
  float GetBarRoom(int axis) const;
  void UpdateBars();
  void ShowBarIfNeeded(int axis);
  void PlaceBarHandle(int axis);

  Handle<RectTransform> _content;
  Handle<RectTransform> _viewport;
  std::array<Bar, 2> _bars;

  State _reported;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  bool _dragging = false;
  bool _laidOut = false;
  bool _updatingBars = false;
  bool _updatingItems = false;
};

}  // namespace lantern
