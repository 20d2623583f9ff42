/*
 * Holds Lua functions and tables for the host in registry slots, and calls or indexes them from
 * there. Calls and field reads lock the weakly held state first and throw once it is gone, whereas
 * Push gives nil. Both push the value from its slot, run Lua, and convert the result while it is
 * still on the stack.
 */
#include "script/binding/reference.h"

namespace lantern {
namespace {

// Upvalue 1 is the function and 2 is self. Self goes to the bottom first and the function then
// below it, so a call with (5) becomes function, self, 5 and passes two arguments.
int CallBound(lua_State* L) {
  for (const int upvalue : {2, 1}) {
    lua_pushvalue(L, lua_upvalueindex(upvalue));
    lua_insert(L, 1);
  }
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Called with the table and the key, so that an error from `__index` arises inside that call.
int ReadField(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

uintptr_t AddressOf(lua_State* L, int index) { return reinterpret_cast<uintptr_t>(lua_topointer(L, index)); }

uintptr_t AddressOfUpvalue(lua_State* L, int index, int upvalue) {
  const lua::StackGuard guard(L);
  lua_getupvalue(L, index, upvalue);
  return AddressOf(L, -1);
}

const LuaReference& ReferenceOf(const std::shared_ptr<ScriptValue>& value) {
  return static_cast<const LuaReference&>(Require(value));
}

}  // namespace

LuaReference::LuaReference(lua_State* L, int index)
    : _shape(lua_isfunction(L, index) ? Shape::Function : Shape::Table) {
  LuaState& state = LuaState::Of(L);
  _state = state.weak_from_this();
  // Addresses are unique while the values are held, but a later state may use them again.
  if (lua_tocfunction(L, index) == &CallBound) {
    // Each Bind makes a new closure, so the id is built from self and the function instead:
    // binding f to the same table twice gives equal ids.
    _id = {AddressOfUpvalue(L, index, 2), AddressOfUpvalue(L, index, 1), state._serial};
  } else {
    _id = {0, AddressOf(L, index), state._serial};
  }
  lua_pushvalue(L, index);
  // Pops the copy. The slot also keeps a bound closure's two upvalues alive.
  _slot = luaL_ref(L, LUA_REGISTRYINDEX);
  ++state._referenceCount;
}

LuaReference::~LuaReference() {
  if (const auto state = _state.lock()) {
    luaL_unref(state->Raw(), LUA_REGISTRYINDEX, _slot);
    --state->_referenceCount;
  }
}

int LuaReference::Bind(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  luaL_argcheck(L, lua_istable(L, 2) || lua_isuserdata(L, 2), 2, "table expected");
  // Drops extra arguments, so that the function and self become upvalues 1 and 2, the order that
  // CallBound and the constructor read.
  lua_settop(L, 2);
  lua_pushcclosure(L, &CallBound, 2);
  return 1;
}

std::shared_ptr<LuaState> LuaReference::LockState() const {
  auto state = _state.lock();
  if (!state)
    throw Error(_shape == Shape::Function ? "LuaFunction has been disposed" : "LuaTable has been disposed");
  return state;
}

void LuaReference::Push(lua_State* L) const {
  // In another state's registry the same slot number would name an unrelated value.
  if (IsExpired() || LuaState::Of(L)._serial != _id.scope) return lua_pushnil(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, _slot);
}

Value LuaReference::Call(std::span<const Value> arguments, const Type& result) {
  // Declared before the guard, so the state is let go only after the guard has ended.
  const auto state = LockState();
  lua_State* L = state->Raw();
  const lua::StackGuard guard(L);
  const int count = static_cast<int>(arguments.size());
  state->Reserve(count);
  lua_rawgeti(L, LUA_REGISTRYINDEX, _slot);
  for (const Value& argument : arguments) lua::Push(L, argument);
  state->ProtectedCall(count, 1);
  // A function that returns nothing gives the type's default.
  return result.shape == Shape::Nil || lua_isnil(L, -1) ? Value() : lua::ReadOwned(L, -1, result);
}

Value LuaReference::UseField(const Value& key, const std::function<Value(lua_State*)>& use) const {
  const auto state = LockState();
  lua_State* L = state->Raw();
  const lua::StackGuard guard(L);
  state->Reserve(3);
  lua_pushcfunction(L, &ReadField);
  lua_rawgeti(L, LUA_REGISTRYINDEX, _slot);
  lua::Push(L, key);
  state->CallUncounted(2, 1);
  return use(L);
}

Value LuaTable::Get(const Value& key, const Type& type) const {
  // The read may run script code that replaces this table's reference, so a copy keeps it alive
  // until the end.
  const auto keep = _table;
  return ReferenceOf(keep).UseField(key, [&](lua_State* L) { return lua::ReadOwned(L, -1, type); });
}

LuaFunction LuaTable::FindFunction(std::string_view name) const {
  const auto keep = _table;
  return Unpack<LuaFunction>(ReferenceOf(keep).UseField(Pack(name), [](lua_State* L) {
    // A table with `__call` counts as not found.
    return lua_isfunction(L, -1) ? lua::ReadOwned(L, -1, TypeOf<LuaFunction>()) : Value();
  }));
}

}  // namespace lantern
