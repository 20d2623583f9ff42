// What the members of a view that bind script functions to its elements have in common.
#pragma once

#include "ui/missing_element.h"
#include "ui/nvui_event_listener.h"

namespace lantern {

// Binds the function through the object's relay. A null object or function is logged.
void BindRelay(ViewScript& view, RelayEvent event, Holon* holon, const LuaFunction& function);

// Each binding has an object form, which takes (view, object, function). These make its other forms.
using Binder = void(ViewScript&, Holon*, const LuaFunction&);

// The object at the path, or null after the log "Can not find the <what> in this path :<path>". No binding
// fails the call, so a path on a view that is not loaded is a miss too.
Holon* FindBindingTarget(const ViewScript& view, const ElementAddress& address, std::string_view what);

template <Binder* kBind>
void BindOrLogPath(ViewScript& view, const ElementAddress& address, const LuaFunction& function) {
  if (Holon* holon = FindBindingTarget(view, address, "Transform")) kBind(view, holon, function);
}

// Binds to the object of a T. A miss adds nothing to the lookup's own log.
template <Binder* kBind, class T = RectTransform>
void BindToObjectOf(ViewScript& view, T& component, const LuaFunction& function) {
  kBind(view, component.GetHolon(), function);
}

// The object of the button of that name, or null after a log.
Holon* FindButtonObject(const ViewScript& view, std::string_view name);

template <Binder* kBind>
void BindToButton(ViewScript& view, std::string_view name, const LuaFunction& function) {
  if (Holon* holon = FindButtonObject(view, name)) kBind(view, holon, function);
}

}  // namespace lantern
