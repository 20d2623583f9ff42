// How a view resolves each form of address.
#include "core/logger.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

using Form = ElementAddress::Form;

// A null result of an earlier lookup passes through as null, so callers need no test of their own.
RectTransform* AsRect(Transform* transform) { return transform ? transform->AsRect() : nullptr; }

// An empty path means the root itself. A null root with a longer path is logged as a miss, but an
// element that is found without being a RectTransform gives null with no log.
RectTransform* FindByPath(Transform* root, std::string_view path) {
  if (path.empty()) return AsRect(root);
  Transform* found = root ? root->Find(path) : nullptr;
  if (!found) Logger::Error("GetRectTransformByPath Error, tsf == null, path:", path);
  return AsRect(found);
}

RectTransform* FindByOrigin(Transform* origin, std::string_view path) {
  if (!origin) {
    Logger::Error("GetRectTransformByOrgin Error, parent == null");
    return nullptr;
  }
  // Converted before the test, unlike in FindByPath, so an element that is no RectTransform is
  // logged as a miss too.
  RectTransform* found = AsRect(origin->Find(path));
  if (!found) Logger::Error("GetRectTransformByOrgin error, path:", path);
  return found;
}

// Logs nothing. A null start is returned as it is when the path is empty; otherwise Require fails
// on it.
Transform* FindDirect(Transform* start, std::string_view path) {
  return path.empty() ? start : Require(start).Find(path);
}

void LogMissingComponent(const Kind& kind, const ElementAddress& address) {
  if (address.form == Form::Path) {
    Logger::Error("GetComponentByPath Error, com is null, path:", address.path, " com:", kind.name);
  } else if (address.form == Form::Origin) {
    Logger::Error("GetComponentByOrgin Error, com is null, name:", address.name, " path:", address.path,
                  " com:", kind.name);
  }
}

}  // namespace

Component* ViewScript::Find(const Kind& kind, const ElementAddress& address) const {
  if (address.form == Form::Name) {
    // An empty name asks for the view's root, but only as a RectTransform.
    if (address.name.empty() && &kind == &KindOf<RectTransform>()) return AsRect(GetViewTransformRoot());
    return _registry.Find(kind, address.name);
  }
  const Transform* element = FindElement(address);
  if (!element) return nullptr;
  Component* component = element->GetHolon()->GetComponent(kind);
  if (!component) LogMissingComponent(kind, address);
  return component;
}

Transform* ViewScript::FindElement(const ElementAddress& address) const {
  // Ends in the name branch of Find, which doesn't come back here, so the two don't recurse
  // endlessly. With name "" and path "a/b", the origin forms search from the root.
  const auto named = [&] { return Find<RectTransform>(ElementAddress::ByName(address.name)); };
  switch (address.form) {
    case Form::Name: return named();
    case Form::Path: return FindByPath(GetViewTransformRoot(), address.path);
    case Form::Origin: return FindByOrigin(named(), address.path);
    case Form::Direct: return FindDirect(GetViewTransformRoot(), address.path);
    case Form::OriginDirect: return FindDirect(named(), address.path);
  }
  return nullptr;
}

}  // namespace lantern
