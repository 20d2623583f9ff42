// A function value that can be compared, so that it can be found in a list again.
#pragma once

#include <bit>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/handle.h"

namespace lantern {

class ScriptValue;

// What makes two callbacks the same: one function for one target.
struct CallbackId {
  uintptr_t target = 0;
  uintptr_t function = 0;
  uintptr_t scope = 0;
  auto operator<=>(const CallbackId&) const = default;

  static CallbackId Unique();
};

template <class Signature>
class Callback;

// Copies are equal; so are two callbacks made from the same method and object, or the same script function.
template <class Result, class... Args>
class Callback<Result(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Action>
  requires(!std::same_as<Action, Callback> && std::is_invocable_r_v<Result, Action&, Args...>)
      Callback(Action action)
      : _call(std::move(action)), _id(CallbackId::Unique()) {}

  // A method of an engine object, or of a class with `weak_from_this`. The object is not kept alive, and the
  // callback does nothing once it is gone.
  template <class T, class Owner>
  Callback(T* object, Result (Owner::*method)(Args...)) {
    const auto bits = std::bit_cast<MethodBits>(method);
    if constexpr (std::derived_from<T, Object>) {
      _id = {static_cast<uintptr_t>(object->GetInstanceId()), bits.address, bits.adjustment};
      _call = [handle = Handle<T>(object), method](Args... args) {
        return handle ? (handle.Get()->*method)(args...) : Result();
      };
    } else {
      _id = {reinterpret_cast<uintptr_t>(object), bits.address, bits.adjustment};
      _call = [weak = object->weak_from_this(), object, method](Args... args) {
        const auto alive = weak.lock();
        return alive ? (object->*method)(args...) : Result();
      };
    }
  }

  Callback(std::function<Result(Args...)> call, CallbackId id, std::shared_ptr<ScriptValue> script = nullptr)
      : _call(std::move(call)), _id(id), _script(std::move(script)) {}

  // Call a copy when the callee may replace or drop this very callback.
  Result operator()(Args... args) const { return Require(_call ? &_call : nullptr)(args...); }
  explicit operator bool() const { return static_cast<bool>(_call); }
  bool operator==(const Callback& other) const { return _id == other._id; }

  const CallbackId& GetId() const { return _id; }
  // The script function behind this callback, if it came from a script.
  const std::shared_ptr<ScriptValue>& GetScript() const { return _script; }

 private:
  struct MethodBits {
    uintptr_t address;
    uintptr_t adjustment;
  };

  std::function<Result(Args...)> _call;
  CallbackId _id;
  std::shared_ptr<ScriptValue> _script;
};

}  // namespace lantern
