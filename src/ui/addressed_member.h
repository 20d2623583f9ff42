// Derives the by-name, by-path and by-origin members of a view from one operation:
//
//   void SetActive(RectTransform& element, bool active);
//
//   Extend<ViewScript>()
//       .Method("SetRectTransformActive", ByName<SetActive>)           // view:...(name, active)
//       .Method("SetRectTransformActiveByPath", ByPath<SetActive>)     // view:...(path, active)
//       .Method("SetRectTransformActiveByOrgin", ByOrgin<SetActive>);  // view:...(origin, path, active)
//
// The operation's first parameters say what it wants, and its other ones are the script's:
//
//   (T&, ...), or a method of T                   the component T; a miss skips the call and gives nil, 0 or
//   false (ViewScript&, T&, ...)                        the same, with the view (ViewScript&, const
//   ElementAddress&, ...)     it looks the element up itself
//
// T may be Transform, for the element itself. `ByName<Itself<T>>` returns the component.
#pragma once

#include "engine/reflect/describe.h"
#include "ui/view_script.h"

namespace lantern {
namespace detail {

template <class Call, class Result, class... Args>
struct AddressForms {
  static Result ByName(ViewScript& view, std::string_view name, Args... args) {
    return Call::Run(view, ElementAddress::ByName(name), std::forward<Args>(args)...);
  }
  static Result ByPath(ViewScript& view, std::string_view path, Args... args) {
    return Call::Run(view, ElementAddress::ByPath(path), std::forward<Args>(args)...);
  }
  static Result ByOrgin(ViewScript& view, std::string_view origin, std::string_view path, Args... args) {
    return Call::Run(view, ElementAddress::ByOrgin(origin, path), std::forward<Args>(args)...);
  }
  static Result Direct(ViewScript& view, std::string_view path, Args... args) {
    return Call::Run(view, ElementAddress::Direct(path), std::forward<Args>(args)...);
  }
  static Result OriginDirect(ViewScript& view, std::string_view origin, std::string_view path, Args... args) {
    return Call::Run(view, ElementAddress::OriginDirect(origin, path), std::forward<Args>(args)...);
  }
};

template <auto kOperation, class T, class Result, class... Args>
struct OnComponent : AddressForms<OnComponent<kOperation, T, Result, Args...>, Result, Args...> {
  static Result Run(ViewScript& view, const ElementAddress& address, Args... args) {
    T* target = nullptr;
    if constexpr (std::same_as<std::remove_const_t<T>, Transform>) {
      target = view.FindElement(address);
    } else {
      target = view.Find<T>(address);
    }
    if (!target) return Result();
    if constexpr (std::is_invocable_v<decltype(kOperation), T&, Args...>) {
      return std::invoke(kOperation, *target, std::forward<Args>(args)...);
    } else {
      return kOperation(view, *target, std::forward<Args>(args)...);
    }
  }
};

template <auto kOperation, class Result, class... Args>
struct OnAddress : AddressForms<OnAddress<kOperation, Result, Args...>, Result, Args...> {
  static constexpr auto Run = kOperation;
};

// Declared only, to read an operation's signature.
template <auto kOperation, std::derived_from<Component> T, class Result, class... Args>
OnComponent<kOperation, T, Result, Args...> FormsOf(Result (*)(T&, Args...));
template <auto kOperation, class T, class Result, class... Args>
OnComponent<kOperation, T, Result, Args...> FormsOf(Result (T::*)(Args...));
template <auto kOperation, std::derived_from<Component> T, class Result, class... Args>
OnComponent<kOperation, T, Result, Args...> FormsOf(Result (*)(ViewScript&, T&, Args...));
template <auto kOperation, class Result, class... Args>
OnAddress<kOperation, Result, Args...> FormsOf(Result (*)(ViewScript&, const ElementAddress&, Args...));

template <auto kOperation>
using Forms = decltype(FormsOf<kOperation>(kOperation));

}  // namespace detail

template <auto kOperation>
constexpr auto ByName = &detail::Forms<kOperation>::ByName;
template <auto kOperation>
constexpr auto ByPath = &detail::Forms<kOperation>::ByPath;
template <auto kOperation>
constexpr auto ByOrgin = &detail::Forms<kOperation>::ByOrgin;
template <auto kOperation>
constexpr auto Direct = &detail::Forms<kOperation>::Direct;
template <auto kOperation>
constexpr auto OriginDirect = &detail::Forms<kOperation>::OriginDirect;

template <class T>
T* Itself(T& component) {
  return &component;
}

}  // namespace lantern
