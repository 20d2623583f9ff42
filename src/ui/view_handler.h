// A script's function that a view has bound to an event of one of its elements.
#pragma once

#include <memory>

#include "script/lua_function.h"
#include "ui/view_script.h"

namespace lantern {

// The view owns the function and releases it with its root. Listeners keep one of these, which holds neither
// the function nor the view, and does nothing once the function is released or its script state has closed.
class ViewHandler {
 public:
  ViewHandler(ViewScript& view, const LuaFunction& function)
      : _view(view.weak_from_this()), _function(view.Own(function)) {}

  // Calls the function with the view, then `args`.
  template <class... Args>
  void operator()(Args&&... args) const {
    const LuaFunction function = GetFunction();
    if (IsLive(function)) function.Call(_view.lock(), std::forward<Args>(args)...);
  }

  LuaFunction GetFunction() const {
    const auto function = _function.lock();
    return function ? *function : nullptr;
  }

  static bool IsLive(const LuaFunction& function) { return function && !function.IsExpired(); }

 private:
  std::weak_ptr<ViewScript> _view;
  std::weak_ptr<const LuaFunction> _function;
};

}  // namespace lantern
