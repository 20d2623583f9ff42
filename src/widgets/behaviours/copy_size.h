// Keeps an element's width, height or both equal to another's, and tells scripts after each change.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/rect_transform.h"
#include "script/lua_function.h"

namespace lantern {

// Sizes are size deltas. It disables itself at start without a target or a rectangle of its own.
class CopySize final : public Component {
 public:
  enum CopyType { none, width, height, all };

  // The function gets the new width and height after every copy.
  void AddOnResize(const LuaFunction& func);

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  int type = none;
  Handle<RectTransform> target;
  Event<> onResize;

 private:
  Handle<RectTransform> _self;
  std::vector<LuaFunction> _list;
};

}  // namespace lantern
