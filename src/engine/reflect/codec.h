// How C++ types travel as Values.
//
//   bool, integers, floats, enums    flags and numbers; integers saturate, char16_t wraps
//   std::string, std::string_view    text or bytes; nil arrives as ""
//   std::optional<T>                 a T, where nil must be told apart
//   Vector2/3/4, Quaternion, Color, Rect
//   T*, Handle<T>, Ref<T>            an engine object; null is nil
//   std::shared_ptr<T>, T*           an instance of a described class; null is nil
//   T&                               either of those, where nil is an error
//   T                                a copy of a described record
//   std::vector<T>, std::map<K, V>   a copy (std::unordered_map too); nil arrives empty
//   std::shared_ptr of those         the live container
//   Callback<R(A...)>                a script function
//   std::tuple<T...>                 several results
//   Value                            anything
#pragma once

#include <optional>
#include <tuple>

#include "engine/base/object.h"
#include "engine/math/scalar.h"
#include "engine/math/types.h"
#include "engine/reflect/collections.h"
#include "engine/reflect/script_value.h"

namespace lantern {

// Specialise this to teach descriptions another type. The general form serves described classes.
template <class T>
struct Codec;

template <class T>
using CodecOf = Codec<std::decay_t<T>>;

template <class T>
constexpr const Type& TypeOf() {
  return CodecOf<T>::kType;
}

// Text that is passed as an lvalue is borrowed, not copied.
template <class T>
Value Pack(T&& value) {
  return CodecOf<T>::Pack(std::forward<T>(value));
}

template <class T>
decltype(auto) Unpack(const Value& value) {
  return CodecOf<T>::Unpack(value);
}

template <class T>
concept EngineObject = std::derived_from<T, Object>;

template <class T>
concept MapLike = requires {
  typename T::mapped_type;
};

template <class T>
struct Codec<T*> {
  using Class = std::remove_cv_t<T>;
  static constexpr Type kType{EngineObject<Class> ? Shape::Object : Shape::Instance, &KindOf<Class>()};

  static Value Pack(T* pointer) {
    auto* instance = const_cast<Class*>(pointer);
    if constexpr (EngineObject<Class>) {
      return Value::Of(static_cast<Object*>(instance));
    } else if constexpr (std::same_as<Class, Kind>) {
      return Value::Instance(KindOf<Kind>(), instance);
    } else {
      return instance ? lantern::Pack(std::shared_ptr<Class>(instance->shared_from_this(), instance))
                      : Value();
    }
  }
  static T* Unpack(const Value& value) {
    if constexpr (EngineObject<Class>) {
      return static_cast<T*>(value.GetObject());
    } else {
      return static_cast<T*>(value.GetInstance(KindOf<Class>()));
    }
  }
};

template <class T>
struct Codec {
  static constexpr Type kType = Codec<T*>::kType;

  static Value Pack(const T& instance) {
    if constexpr (EngineObject<T> || requires { instance.shared_from_this(); }) {
      return Codec<const T*>::Pack(&instance);
    } else {
      return lantern::Pack(std::make_shared<T>(instance));
    }
  }
  static T& Unpack(const Value& value) { return Require(Codec<T*>::Unpack(value)); }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
  static constexpr Type kType{.shape = Shape::Instance, .kind = &KindOf<T>(), .shared = true};

  static Value Pack(std::shared_ptr<T> instance) {
    T* address = instance.get();
    if constexpr (std::is_polymorphic_v<T>) {
      if (const Kind* actual = address ? Kind::Find(typeid(*address)) : nullptr) {
        return Value::Instance(*actual, dynamic_cast<void*>(address), std::move(instance));
      }
    }
    return Value::Instance(KindOf<T>(), address, std::move(instance));
  }
  static std::shared_ptr<T> Unpack(const Value& value) {
    return {value.GetOwner(), Codec<T*>::Unpack(value)};
  }
};

template <class T>
struct Codec<Handle<T>> {
  static constexpr Type kType = Codec<T*>::kType;
  static Value Pack(const Handle<T>& handle) { return Codec<T*>::Pack(handle.Get()); }
  static Handle<T> Unpack(const Value& value) { return Codec<T*>::Unpack(value); }
};

template <class T>
struct Codec<Ref<T>> : Codec<Handle<T>> {
  // The value carries a Ref of its own, so that a new asset survives the trip.
  static Value Pack(const Ref<T>& asset) { return Value::Holding(asset.Get()); }
  static Ref<T> Unpack(const Value& value) { return Codec<T*>::Unpack(value); }
};

template <>
struct Codec<void> {
  static constexpr Type kType{Shape::Nil};
  static void Unpack(const Value&) {}
};

template <>
struct Codec<std::nullptr_t> : Codec<void> {
  static Value Pack(std::nullptr_t) { return {}; }
};

template <>
struct Codec<Value> {
  static constexpr Type kType{Shape::Any};
  static Value Pack(Value value) { return value; }
  static const Value& Unpack(const Value& value) { return value; }
};

template <>
struct Codec<bool> {
  static constexpr Type kType{Shape::Bool};
  static Value Pack(bool flag) { return Value::Bool(flag); }
  static bool Unpack(const Value& value) { return value.GetBool(); }
};

template <std::integral T>
struct Codec<T> {
  static constexpr Type kType{Shape::Integer};
  static Value Pack(T number) { return Value::Number(static_cast<double>(number)); }
  static T Unpack(const Value& value) {
    using Wide = std::conditional_t<std::same_as<T, char16_t>, int64_t, T>;
    return static_cast<T>(Saturate<Wide>(value.GetNumber()));
  }
};

template <std::floating_point T>
struct Codec<T> {
  static constexpr Type kType{Shape::Number};
  static Value Pack(T number) { return Value::Number(number); }
  static T Unpack(const Value& value) { return static_cast<T>(value.GetNumber()); }
};

// Enumerations are not range-checked, so give every switch over one a default.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static constexpr Type kType{Shape::Enum};
  static Value Pack(T value) { return Value::Number(static_cast<std::underlying_type_t<T>>(value)); }
  static T Unpack(const Value& value) { return T(Saturate<std::underlying_type_t<T>>(value.GetNumber())); }
};

template <>
struct Codec<std::string_view> {
  static constexpr Type kType{Shape::Text};
  static Value Pack(std::string_view text) { return Value::BorrowedText(text); }
  static std::string_view Unpack(const Value& value) { return value.GetText(); }
};

template <>
struct Codec<const char*> : Codec<std::string_view> {};

template <>
struct Codec<std::string> {
  static constexpr Type kType{Shape::Text};
  static Value Pack(const std::string& text) { return Value::BorrowedText(text); }
  static Value Pack(std::string&& text) { return Value::Text(std::move(text)); }
  static std::string Unpack(const Value& value) { return std::string(value.GetText()); }
};

template <class T>
struct Codec<std::optional<T>> {
  static constexpr Type kType{TypeOf<T>().shape, TypeOf<T>().kind, TypeOf<T>().element, TypeOf<T>().key,
                              true};
  static Value Pack(std::optional<T> value) { return value ? lantern::Pack(std::move(*value)) : Value(); }
  static std::optional<T> Unpack(const Value& value) {
    if (value.IsNil()) return std::nullopt;
    return lantern::Unpack<T>(value);
  }
};

// For the types that are nothing but their floats, in the order of Value::Floats.
template <class T, Shape kShape>
struct VectorCodec {
  static constexpr Type kType{kShape};
  static Value Pack(const T& vector) {
    Value::Floats floats{};
    __builtin_memcpy(floats.data(), &vector, sizeof(T));
    return Value::Vector(kShape, floats);
  }
  static T Unpack(const Value& value) {
    T vector;
    __builtin_memcpy(static_cast<void*>(&vector), value.GetFloats().data(), sizeof(T));
    return vector;
  }
};

// clang-format off
template <> struct Codec<Vector2> : VectorCodec<Vector2, Shape::Vector2> {};
template <> struct Codec<Vector3> : VectorCodec<Vector3, Shape::Vector3> {};
template <> struct Codec<Vector4> : VectorCodec<Vector4, Shape::Vector4> {};
template <> struct Codec<Quaternion> : VectorCodec<Quaternion, Shape::Quaternion> {};
template <> struct Codec<Color> : VectorCodec<Color, Shape::Color> {};
template <> struct Codec<Rect> : VectorCodec<Rect, Shape::Rect> {};
// clang-format on

template <class... T>
struct Codec<std::tuple<T...>> {
  static constexpr Type kType{Shape::Tuple};
  static Value Pack(std::tuple<T...> values) {
    return std::apply([](T&... each) { return MakeTuple({lantern::Pack(std::move(each))...}); }, values);
  }
};

template <class Result, class... Args>
struct Codec<Callback<Result(Args...)>> {
  static constexpr Type kType{Shape::Function};
  // A host function has no script form and reads as nil.
  static Value Pack(const Callback<Result(Args...)>& callback) { return Value::Of(callback.GetScript()); }
  static Callback<Result(Args...)> Unpack(const Value& value) {
    const std::shared_ptr<ScriptValue> script = value.GetScript();
    if (!script) return nullptr;
    const auto call = [script](Args... args) -> Result {
      const auto keep = script;  // the call may drop this very callback
      const std::array<Value, sizeof...(Args)> arguments{lantern::Pack(args)...};
      return lantern::Unpack<Result>(keep->Call(arguments, TypeOf<Result>()));
    };
    return {call, script->GetId(), script};
  }
};

}  // namespace lantern

#include "engine/reflect/collection_codec.h"
