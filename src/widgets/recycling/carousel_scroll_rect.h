// A scroll view for long lists: only the rows near the view exist as cells, and rows that leave it are pooled
// for the rows that come in. Scripts fill each cell through its ScrollIndexCallback.
#pragma once

#include <memory>
#include <vector>

#include "engine/tasklet/tasklet.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "script/lua_function.h"
#include "ui/view_script.h"

namespace lantern {

class ScrollIndexCallback;

// Items are numbered from 0 here and from 1 for scripts. A row is one line of cells across the scroll axis; a
// grid on the content makes several cells a row. The content's layout group places the cells, and its pivot
// sits on the side where the list starts.
class CarouselScrollRect : public ScrollView {
 public:
  // Rebuilds the visible rows from item `offset`, then places the content at `offsetPos` along the axis.
  void RefillCells(int offset = 0, int offsetPos = 0);
  // The same, so that the rows end `offset` items before the end of a limited list.
  void RefillCellsFromEnd(int offset = 0, int offsetPos = 0);
  // Hands every cell to the update function again, and pools those past the end.
  void RefreshCells();
  // Destroys the cells of the content, and empties the list. Pooled cells stay.
  void ClearCells();
  // Scrolls at `speed` units a second of game time until item `index` sits at the edge of the view.
  void SrollToCell(int index, float speed);
  void SetItmeData();

  void SetUpdataItemCallback(LuaFunction function) { _updataItemCallback = std::move(function); }
  void SetInitItemCallback(LuaFunction function) { _initItemCallback = std::move(function); }
  void SetOwnerViewScrpt(const std::shared_ptr<ViewScript>& owner) { _owner = owner; }

  int GetItemTypeStart() const { return _itemTypeStart; }
  int GetItemTypeEnd() const { return _itemTypeEnd; }
  int GetPooledCount() const { return static_cast<int>(_hidecloneList.size()); }

  void OnCreate() override;

  Handle<Holon> cloneSource;
  int totalCount = 0;  // below 0: no end
  float threshold = 100;
  bool reverseDirection = false;
  float rubberScale = 1;

 protected:
  explicit CarouselScrollRect(int axis) : _axis(axis) {}

  // The measure of a cell along the axis, spacing included.
  virtual float GetSize(RectTransform& item) = 0;
  // The spacing component along the axis.
  virtual float GetDimension(Vector2 vector) const = 0;
  // The content move that makes room for a row of size `size` at the start.
  virtual Vector2 GetVector(float size) const = 0;
  // Whether the content has the grid constraint that this direction needs.
  virtual bool SuitsDirection(const GridLayoutGroup& grid) const = 0;
  virtual const char* GetConstraintError() const = 0;
  // How far the content reaches past the view at the end and at the start: ever positive while rows remain.
  virtual float GetEndReach(const Rect& view, const Rect& content) const = 0;
  virtual float GetStartReach(const Rect& view, const Rect& content) const = 0;
  // The distance from the edge of the view to the cell's edge, along the direction of scrolling.
  virtual float GetDistanceToView(const Rect& view, const Rect& cell) const = 0;

  bool UpdateItems(const Rect& viewBounds, const Rect& contentBounds) override;
  float GetRubberScale() const override { return rubberScale; }

  float GetContentSpacing();
  GridLayoutGroup* GetGrid() { return _grid.Get(); }

  const int _axis;

 private:
  bool IsLimited() const { return totalCount >= 0; }
  int GetContentConstraintCount();
  bool IsMoving() const { return IsDragging() || velocity != Vector2(); }
  int CountCells() const;

  RectTransform* InstantiateNextItem(int itemIdx);
  void ReturnObject(Transform& item);
  void ReturnAllCells();
  void CellLuaFun(Transform& item, int idx, bool isInstGo);
  float NewItemAtStart();
  float NewItemAtEnd();
  float DeleteItemAtStart();
  float DeleteItemAtEnd();
  void RaiseThreshold(float size);
  float FillView(bool atStart);
  void PlaceContent(float position);
  Rect GetBounds4Item(int index) const;
  static Tasklet ScrollToCell(Handle<CarouselScrollRect> list, int index, float speed);

  std::vector<Handle<Holon>> _hidecloneList;
  LuaFunction _updataItemCallback;
  LuaFunction _initItemCallback;
  std::weak_ptr<ViewScript> _owner;
  int _itemTypeStart = 0;
  int _itemTypeEnd = 0;
  int _directionSign = 0;
  float _contentSpacing = -1;
  Handle<GridLayoutGroup> _grid;
  int _contentConstraintCount = 0;
  bool _scrollingToCell = false;
};

// Rows from left to right.
class CarouselHorizontalScrollRect final : public CarouselScrollRect {
 public:
  CarouselHorizontalScrollRect() : CarouselScrollRect(0) {}

 protected:
  float GetSize(RectTransform& item) override;
  float GetDimension(Vector2 vector) const override { return -vector.x; }
  Vector2 GetVector(float size) const override { return {-size, 0}; }
  bool SuitsDirection(const GridLayoutGroup& grid) const override {
    return grid.GetConstraint() == GridLayoutGroup::Constraint::FixedRowCount;
  }
  const char* GetConstraintError() const override {
    return "[CarouselHorizontalScrollRect] unsupported GridLayoutGroup constraint";
  }
  float GetEndReach(const Rect& view, const Rect& content) const override {
    return content.Max().x - view.Max().x;
  }
  float GetStartReach(const Rect& view, const Rect& content) const override {
    return view.Min().x - content.Min().x;
  }
  float GetDistanceToView(const Rect& view, const Rect& cell) const override {
    return reverseDirection ? cell.Max().x - view.Max().x : cell.Min().x - view.Min().x;
  }
};

// Rows from top to bottom.
class CarouselVerticalScrollRect final : public CarouselScrollRect {
 public:
  CarouselVerticalScrollRect() : CarouselScrollRect(1) {}

 protected:
  float GetSize(RectTransform& item) override;
  float GetDimension(Vector2 vector) const override { return vector.y; }
  Vector2 GetVector(float size) const override { return {0, size}; }
  bool SuitsDirection(const GridLayoutGroup& grid) const override {
    return grid.GetConstraint() == GridLayoutGroup::Constraint::FixedColumnCount;
  }
  const char* GetConstraintError() const override {
    return "[CarouselVerticalScrollRect] unsupported GridLayoutGroup constraint";
  }
  float GetEndReach(const Rect& view, const Rect& content) const override {
    return view.Min().y - content.Min().y;
  }
  float GetStartReach(const Rect& view, const Rect& content) const override {
    return content.Max().y - view.Max().y;
  }
  float GetDistanceToView(const Rect& view, const Rect& cell) const override {
    return reverseDirection ? view.Min().y - cell.Min().y : view.Max().y - cell.Max().y;
  }
};

}  // namespace lantern
