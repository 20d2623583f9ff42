// Describes a class once, for templates, clones, scripts and bridges alike. In its source file:
//
//   const Kind& kSliderKind = Describe<Slider, Selectable>("Slider")
//       .Property("value", &Slider::GetValue, &Slider::SetValue)
//       .Derived("normalizedValue", &Slider::GetNormalizedValue, &Slider::SetNormalizedValue)
//       .Method("SetDirection", &Slider::SetDirection);
//
// Wherever a member is taken, a function or a lambda without captures does as well, with the instance first.
// codec.h lists the types that may appear. Names must be string literals.
#pragma once

#include "engine/base/event.h"
#include "engine/reflect/make_function.h"

namespace lantern {

class Asset;
class Component;

// The values of the last parameters, for callers that leave them out.
template <class... T>
std::vector<Value> Defaults(T&&... values) {
  return {Pack(std::forward<T>(values))...};
}

// Picks one of several overloads: `Overload<void(int)>(&Timer::Start)`.
template <class Signature, class Owner>
constexpr auto Overload(Signature Owner::*method) {
  return method;
}

template <class Signature>
constexpr auto Overload(Signature* function) {
  return function;
}

template <class T>
class KindBuilder {
 public:
  operator const Kind&() const { return _kind; }

  // State: templates set it and clones copy it, both in the order of declaration.
  KindBuilder& Property(std::string_view name, auto get, auto set) {
    return Add({name, MakeFunction<T>(name, get), MakeFunction<T>(name, set)}, kStored);
  }
  template <class Type, class Owner>
  KindBuilder& Field(std::string_view name, Type Owner::*field) {
    return Add(MakeField<T, Type>(name, field), kStored);
  }

  // Writable, but not copied by a clone: another view of the state, or a value that only matters while
  // running.
  KindBuilder& Derived(std::string_view name, auto get, auto set) {
    return Add({name, MakeFunction<T>(name, get), MakeFunction<T>(name, set)}, kPlain);
  }
  template <class Type, class Owner>
  KindBuilder& Variable(std::string_view name, Type Owner::*field) {
    return Add(MakeField<T, Type>(name, field), kPlain);
  }

  template <class Getter>
  KindBuilder& ReadOnly(std::string_view name, Getter get) {
    if constexpr (std::is_member_object_pointer_v<Getter>) {
      return Add({name, detail::Wrap<std::invoke_result_t<Getter, T&>, T&>(name, get)}, kPlain);
    } else {
      return Add({name, MakeFunction<T>(name, get)}, kPlain);
    }
  }

  // Repeat a name for each further argument list, in the order in which they are to be tried.
  KindBuilder& Method(std::string_view name, auto method, std::vector<Value> defaults = {}) {
    _kind.functions.push_back(MakeFunction<T>(name, method));
    _kind.functions.back().defaults = std::move(defaults);
    return *this;
  }
  KindBuilder& Static(std::string_view name, auto function, std::vector<Value> defaults = {}) {
    return Method(name, function, std::move(defaults));
  }
  // Scripts call it `New`.
  template <class... Params>
  KindBuilder& Constructor(std::vector<Value> defaults = {}) {
    return Static(
        "New", [](Params... args) { return std::make_shared<T>(args...); }, std::move(defaults));
  }

  KindBuilder& StaticProperty(std::string_view name, auto get) {
    return Add({name, MakeFunction<T>(name, get)}, kStatic);
  }
  KindBuilder& StaticProperty(std::string_view name, auto get, auto set) {
    return Add({name, MakeFunction<T>(name, get), MakeFunction<T>(name, set)}, kStatic);
  }
  template <class Type>
  KindBuilder& StaticField(std::string_view name, Type* variable) {
    return Add(MakeVariable(name, variable), kStatic);
  }
  // Points to a constant with static storage.
  template <class Type>
  KindBuilder& Constant(std::string_view name, const Type* constant) {
    const auto get = [](const Function& function, const Value*) {
      return Pack(*detail::TargetOf<const Type*>(function));
    };
    return Add({name, detail::Invoker<const Type*, Type>::Make(name, constant, get)}, kStatic);
  }

  // A handler that takes one text, for SendMessage.
  KindBuilder& Message(std::string_view name, auto handler) {
    _kind.messages.push_back(MakeFunction<T>(name, handler));
    return *this;
  }

  // Adding this component adds that one first, unless the object has it.
  template <class Needed>
  KindBuilder& Requires() {
    _kind.requirements.push_back(&KindOf<Needed>());
    return *this;
  }

  // Plain data: a template writes it as an object, a script may pass a table, and a clone gets its own copy.
  KindBuilder& Record() {
    _kind.create = [] { return Pack(std::make_shared<T>()); };
    _kind.copy = [](const Value& record) { return Pack(std::make_shared<T>(Unpack<T>(record))); };
    return *this;
  }

  // Scripts get a class table of this name, as a global or inside the table `scriptNamespace`. Instances of
  // every described class reach scripts with their members, exported or not.
  KindBuilder& Exported(std::string_view scriptNamespace = {}) {
    _kind.exported = true;
    _kind.scriptNamespace = scriptNamespace;
    return *this;
  }
  // Scripts see only the members of the base.
  KindBuilder& Opaque() {
    _kind.opaque = true;
    return *this;
  }

 private:
  enum Role { kPlain, kStored, kStatic };

  KindBuilder& Add(lantern::Property property, Role role) {
    property.stored = role == kStored;
    property.isStatic = role == kStatic;
    _kind.properties.push_back(std::move(property));
    return *this;
  }

  Kind& _kind = kindStorage<T>;
};

// Base is the nearest described base class.
template <class T, class Base = void>
KindBuilder<T> Describe(std::string_view name) {
  Kind& kind = kindStorage<T>;
  kind.Register(name, &typeid(T));
  if constexpr (!std::is_void_v<Base>) {
    kind.base = &KindOf<Base>();
    kind.toBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
  }
  if constexpr (EngineObject<T> && std::default_initializable<T>) {
    constexpr bool kIsAsset = std::derived_from<T, Asset>;
    kind.create = [] { return kIsAsset ? Value::Holding(Object::New<T>()) : Value::Of(Object::New<T>()); };
  }
  if constexpr (std::derived_from<T, Component>) {
    // An override has another member type, or is not public at all.
    using Inherited = void (Component::*)();
    kind.starts = !requires { requires std::same_as<decltype(&T::OnStart), Inherited>; };
    kind.ticks = !requires { requires std::same_as<decltype(&T::OnFrame), Inherited>; };
    kind.ticksLate = !requires { requires std::same_as<decltype(&T::OnLateFrame), Inherited>; };
  }
  return {};
}

// Adds members to a class that is described in another file.
template <class T>
KindBuilder<T> Extend() {
  return {};
}

// Lets scripts listen to a `std::shared_ptr<Event<Args...>>`. Once for each argument list.
template <class... Args>
KindBuilder<Event<Args...>> DescribeEvent(std::string_view name) {
  using T = Event<Args...>;
  return Describe<T>(name)
      .template Constructor<>()
      .Method("AddListener", &T::AddListener)
      .Method("RemoveListener", &T::RemoveListener)
      .Method("RemoveAllListeners", &T::RemoveAllListeners)
      .Method("Invoke", &T::Invoke);
}

}  // namespace lantern
