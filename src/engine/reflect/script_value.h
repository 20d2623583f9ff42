// What the engine knows of a function or table that belongs to a script.
#pragma once

#include <span>

#include "engine/base/callback.h"
#include "engine/reflect/value.h"

namespace lantern {

class ScriptValue {
 public:
  virtual ~ScriptValue() = default;

  // Function or Table.
  virtual Shape GetShape() const = 0;
  virtual CallbackId GetId() const = 0;
  // True once its script state has closed. Calling it is then an error.
  virtual bool IsExpired() const = 0;
  // Throws what the script raises.
  virtual Value Call(std::span<const Value> arguments, const Type& result) = 0;
};

// Whether a callback came from a script state that has closed since.
template <class Signature>
bool IsExpired(const Callback<Signature>& callback) {
  return callback.GetScript() && callback.GetScript()->IsExpired();
}

}  // namespace lantern
