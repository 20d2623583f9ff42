// A horizontal scroll view turned like a book: a released drag flips at most one page, toward the drag.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/handlers.h"
#include "script/lua_function.h"
#include "ui/view_script.h"

namespace lantern {

class ViewScript;

// The pages come from ItemCount and pageCount once, when the component is created; a partial last page is no
// page. Pages are numbered from 0.
class FlipPageLayout final : public Component, public BeginDragHandler, public EndDragHandler {
 public:
  void OnBeginDrag(PointerEventData* event) override;
  void OnEndDrag(PointerEventData* event) override;

  void OnPreviousPage() { MoveToPage(_CurPage - 1); }
  void OnNextPage() { MoveToPage(_CurPage + 1); }
  void OnFlipPage(int topage) { MoveToPage(topage); }
  void SetNotPlayMove(bool _isNotPlayMove) { isNotPlayMove = _isNotPlayMove; }
  // Each call adds one more callback, which gets the view and the page.
  void SetOnDragLuaFunction(const std::shared_ptr<ViewScript>& script, const LuaFunction& luafunc);
  // Held until the component is destroyed; once each.
  void AddLuaFunctions(const LuaFunction& luaFun);

  int GetCurPage() const { return _CurPage; }
  // Moves nothing.
  void SetCurPage(int page) { _CurPage = page; }
  float GetPageIndexMax() const { return _pageIndexMax; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  float smooting = 5;
  int ItemCount = 0;
  int pageCount = 0;
  Handle<ScrollView> srect;
  std::vector<Handle<Toggle>> PagePionPrompt;
  Handle<Holon> LeftArrow;
  Handle<Holon> RightArrow;
  bool isNotPlayMove = false;
  // With the current page, after every change of page.
  Event<int> onDragEnd;

 private:
  void MoveToPage(int page);
  // Tells the listeners, then sets the toggles and arrows.
  void ChangePage();
  float PageValue(int page) const;

  float _pageIndexMax = 0;
  bool _isDrag = false;
  std::vector<float> _listPageValue{0};
  float _targetPos = 0;
  int _CurPage = 0;
  bool _isEndMove = false;
  std::vector<LuaFunction> _luaFunctions;
};

}  // namespace lantern
