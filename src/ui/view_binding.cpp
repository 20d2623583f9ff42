/*
 * Finds the object that a script function is to be bound to, and attaches the function to that
 * object's event relay. Both lookups log a miss and return null, and the templates in the header
 * call a binder only after a hit. BindRelay still checks the object and the function, because its
 * object form can be given a null directly.
 */
#include "ui/view_binding.h"

#include "engine/ui/controls/button.h"
#include "ui/view_handler.h"

namespace lantern {
namespace {

// The event's value is the index into the names, so a new RelayEvent needs its name at the same
// position. Click and Drop return earlier with their own text, and their entries only keep the
// later ones in place.
void LogBadBinding(RelayEvent event) {
  // In the order of RelayEvent.
  static constexpr const char* kOperations[] = {
      "AddClick",     "AddOnPointerDown",    "AddOnPointerEnter", "AddOnPointerExit", "AddOnPointerUp",
      "AddOnSelect",  "AddOnUpdateSelected", "AddOnDeselect",     "AddOnBeginDrag",   "AddOnDrag",
      "AddOnEndDrag", "AddOnDrop",           "AddOnScroll",       "AddOnMove"};
  if (event == RelayEvent::Click) return Logger::Error("can not find Button in func AddClick");
  if (event == RelayEvent::Drop) return Logger::Error("go == null || luafunc == null");
  Logger::Error("can not find go or luafunc = null , By ", kOperations[static_cast<size_t>(event)]);
}

}  // namespace

void BindRelay(ViewScript& view, RelayEvent event, Holon* holon, const LuaFunction& function) {
  if (!holon || !ViewHandler::IsLive(function)) return LogBadBinding(event);
  NVUIEventListener::Get(&view, *holon)->Add(event, function);
}

Holon* FindBindingTarget(const ViewScript& view, const ElementAddress& address, std::string_view what) {
  // Only a direct address needs the view's root. Without one the search is skipped and the path is
  // logged as a miss.
  const bool searchable = address.form != ElementAddress::Form::Direct || view.GetViewGoRoot();
  const Transform* element = searchable ? view.FindElement(address) : nullptr;
  return LogIfMissing(element, "Can not find the ", what, " in this path :", address.path)
             ? element->GetHolon()
             : nullptr;
}

Holon* FindButtonObject(const ViewScript& view, std::string_view name) {
  const Button* button = view.Find<Button>(ElementAddress::ByName(name));
  return LogIfMissing(button, "Can not find Button:", name, " by func AddClickByName") ? button->GetHolon()
                                                                                       : nullptr;
}

}  // namespace lantern
