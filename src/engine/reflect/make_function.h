// Wraps methods, functions and fields as Functions. One template instance serves every target of a signature.
#pragma once

#include "engine/reflect/codec.h"

namespace lantern {
namespace detail {

template <class Target>
Target TargetOf(const Function& function) {
  Target target;
  __builtin_memcpy(&target, function.target.data(), sizeof(Target));
  return target;
}

template <class Target>
void SetTarget(Function& function, Target target) {
  static_assert(sizeof(Target) <= sizeof(function.target));
  __builtin_memcpy(function.target.data(), &target, sizeof(Target));
}

// Unpacked from the Value that the general way would have read, so that both convert alike: by the
// parameter's step, or for an accessor's vector from its floats.
template <class Param>
decltype(auto) UnpackDirect(const DirectArgument& argument) {
  constexpr std::optional<DirectStep> kStep = DirectStepOf(TypeOf<Param>());
  if constexpr (kStep == DirectStep::Flag) {
    return Unpack<Param>(Value::Bool(argument.flag));
  } else if constexpr (kStep == DirectStep::Number) {
    return Unpack<Param>(Value::Number(argument.number));
  } else if constexpr (kStep == DirectStep::Text) {
    return Unpack<Param>(Value::BorrowedText(argument.text));
  } else if constexpr (kStep == DirectStep::Instance) {
    return Unpack<Param>(*argument.instance);
  } else {
    constexpr Shape kShape = TypeOf<Param>().shape;
    static_assert(FloatCount(kShape) > 0, "a DirectArgument carries no such value");
    return Unpack<Param>(Value::Vector(kShape, argument.floats));
  }
}

// Whether an accessor's value can come and go as a DirectArgument, both ways alike: as a flag or number by
// the parameter's rule, or as the floats of a vector, and never nil.
template <class T>
constexpr bool IsDirectValue() {
  constexpr const Type& type = TypeOf<T>();
  constexpr std::optional<DirectStep> kStep = DirectStepOf(type);
  return !type.optional &&
         (kStep == DirectStep::Flag || kStep == DirectStep::Number || FloatCount(type.shape) > 0);
}

// Packed as the general way packs it, so that both convert alike.
template <class T>
DirectArgument DirectOf(T&& result) {
  constexpr std::optional<DirectStep> kStep = DirectStepOf(TypeOf<T>());
  const Value value = Pack(std::forward<T>(result));
  DirectArgument direct;
  if constexpr (kStep == DirectStep::Flag) {
    direct.flag = value.GetBool();
  } else if constexpr (kStep == DirectStep::Number) {
    direct.number = value.GetNumber();
  } else {
    direct.floats = value.GetFloats();
  }
  return direct;
}

// The instance parameter of an accessor that an engine object's own, found by the caller, can take.
template <class Param>
concept ObjectSelf = std::is_lvalue_reference_v<Param> && EngineObject<std::remove_cvref_t<Param>>;

template <class Result, class... Params>
struct DirectAccess {
  static constexpr bool kGets = false, kSets = false;
};

template <class Result, ObjectSelf Self>
struct DirectAccess<Result, Self> {
  static constexpr bool kGets = IsDirectValue<Result>(), kSets = false;
};

template <ObjectSelf Self, class Param>
struct DirectAccess<void, Self, Param> {
  static constexpr bool kGets = false, kSets = IsDirectValue<Param>();
};

template <class Target, class Result, class... Params>
struct Invoker {
  static_assert(sizeof...(Params) <= Function::kMaxParameters);
  static constexpr std::array<const Type*, sizeof...(Params)> kParameters{&TypeOf<Params>()...};
  static constexpr bool kIsDirect = TakesDirectly(kParameters);

  static Function Make(std::string_view name, Target target, Value (*invoke)(const Function&, const Value*)) {
    Function function{name, &TypeOf<Result>(), kParameters, {}, invoke};
    SetTarget(function, target);
    return function;
  }

  static Value Invoke(const Function& function, const Value* arguments) {
    return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
      return Call(TargetOf<Target>(function), Unpack<Params>(arguments[kIndex])...);
    }
    (std::index_sequence_for<Params...>());
  }

  static Value InvokeDirect(const Function& function, [[maybe_unused]] const DirectArgument* arguments) {
    return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
      return Call(TargetOf<Target>(function), UnpackDirect<Params>(arguments[kIndex])...);
    }
    (std::index_sequence_for<Params...>());
  }

  static void InvokeResultless(const Function& function, [[maybe_unused]] const DirectArgument* arguments) {
    [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
      std::invoke(TargetOf<Target>(function), UnpackDirect<Params>(arguments[kIndex])...);
    }
    (std::index_sequence_for<Params...>());
  }

  // Only for the signatures that DirectAccess takes.
  static DirectArgument GetDirect(const Function& function, Object& object) {
    using Self = std::remove_reference_t<std::tuple_element_t<0, std::tuple<Params...>>>;
    return DirectOf(std::invoke(TargetOf<Target>(function), static_cast<Self&>(object)));
  }
  static void SetDirect(const Function& function, Object& object, DirectArgument value) {
    using Self = std::remove_reference_t<std::tuple_element_t<0, std::tuple<Params...>>>;
    using Param = std::tuple_element_t<1, std::tuple<Params...>>;
    std::invoke(TargetOf<Target>(function), static_cast<Self&>(object), UnpackDirect<Param>(value));
  }

 private:
  template <class... Arguments>
  static Value Call(const Target& target, Arguments&&... arguments) {
    if constexpr (std::is_void_v<Result>) {
      std::invoke(target, std::forward<Arguments>(arguments)...);
      return Value();
    } else {
      return Pack(std::invoke(target, std::forward<Arguments>(arguments)...));
    }
  }
};

template <class Result, class... Params, class Target>
Function Wrap(std::string_view name, Target target) {
  using Call = Invoker<Target, Result, Params...>;
  Function function = Call::Make(name, target, &Call::Invoke);
  if constexpr (Call::kIsDirect) function.direct = &Call::InvokeDirect;
  if constexpr (Call::kIsDirect && std::is_void_v<Result>)
    function.directResultless = &Call::InvokeResultless;
  if constexpr (DirectAccess<Result, Params...>::kGets) function.directGet = &Call::GetDirect;
  if constexpr (DirectAccess<Result, Params...>::kSets) function.directSet = &Call::SetDirect;
  return function;
}

}  // namespace detail

// Self is the described class, which may have inherited the member.
template <class Self, class Result, class... Params>
Function MakeFunction(std::string_view name, Result (*function)(Params...)) {
  return detail::Wrap<Result, Params...>(name, function);
}

// The method stays a member of the class that declares it, and the instance is converted to that class before
// the call. A member pointer cast down to Self would do the same adjustment, but hidden where checkers cannot
// follow it.
template <class Self, class Owner, class Result, class... Params>
requires std::derived_from<Self, Owner> Function MakeFunction(std::string_view name,
                                                              Result (Owner::*method)(Params...)) {
  return detail::Wrap<Result, Self&, Params...>(name, method);
}

template <class Self, class Owner, class Result, class... Params>
requires std::derived_from<Self, Owner> Function MakeFunction(std::string_view name,
                                                              Result (Owner::*method)(Params...) const) {
  return detail::Wrap<Result, Self&, Params...>(name, method);
}

// A lambda without captures.
template <class Self, class Lambda>
requires std::is_class_v<Lambda> Function MakeFunction(std::string_view name, Lambda lambda) {
  return MakeFunction<Self>(name, +lambda);
}

template <class Self, class Field>
Property MakeField(std::string_view name, Field Self::*field) {
  using Target = Field Self::*;
  const auto set = [](const Function& function, const Value* arguments) {
    Unpack<Self>(arguments[0]).*detail::TargetOf<Target>(function) = Unpack<Field>(arguments[1]);
    return Value();
  };
  Function setter = detail::Invoker<Target, void, Self&, Field>::Make(name, field, set);
  if constexpr (detail::DirectAccess<void, Self&, Field>::kSets) {
    setter.directSet = [](const Function& function, Object& object, DirectArgument value) {
      static_cast<Self&>(object).*detail::TargetOf<Target>(function) = detail::UnpackDirect<Field>(value);
    };
  }
  return {name, detail::Wrap<Field, Self&>(name, field), std::move(setter)};
}

template <class Field>
Property MakeVariable(std::string_view name, Field* variable) {
  const auto get = [](const Function& function, const Value*) {
    return Pack(*detail::TargetOf<Field*>(function));
  };
  const auto set = [](const Function& function, const Value* arguments) {
    *detail::TargetOf<Field*>(function) = Unpack<Field>(arguments[0]);
    return Value();
  };
  return {name, detail::Invoker<Field*, Field>::Make(name, variable, get),
          detail::Invoker<Field*, void, Field>::Make(name, variable, set)};
}

}  // namespace lantern
