// A Lua value that the host holds, tied weakly to its state.
#pragma once

#include "script/lua_stack.h"

namespace lantern {

class LuaReference final : public ScriptValue {
 public:
  // Holds the value at `index` of any thread of a state.
  LuaReference(lua_State* L, int index);
  ~LuaReference() override;

  Shape GetShape() const override { return _shape; }
  CallbackId GetId() const override { return _id; }
  bool IsExpired() const override { return _state.expired(); }
  Value Call(std::span<const Value> arguments, const Type& result) override;

  // Pushes nil when the value belongs to another state.
  void Push(lua_State* L) const;
  // Pushes `self[key]` on the main thread, where `use` finds it. Metamethods apply, and may throw.
  Value UseField(const Value& key, const std::function<Value(lua_State*)>& use) const;

  // The script function `Callback.New(function, self)`.
  static int Bind(lua_State* L);

 private:
  std::shared_ptr<LuaState> LockState() const;

  std::weak_ptr<LuaState> _state;
  CallbackId _id;
  Shape _shape;
  int _slot;
};

}  // namespace lantern
