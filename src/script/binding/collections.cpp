/*
 * Lets scripts read, assign, count and copy out the host's lists and maps. PushCollectionMetatable
 * wires the handlers for a shape, and each handler finds its collection through the userdata in
 * stack slot 1. Indexing tries the elements first and falls back to a table of methods that the
 * getter holds as an upvalue. List indices start at 0, while the table that a list's Items returns
 * starts at 1.
 */
#include "script/binding/collections.h"

#include "script/binding/registry.h"
#include "script/binding/userdata.h"

namespace lantern::lua {
namespace {

const Value& Self(lua_State* L) { return Require(ToUserdata(L, 1)).value; }
Sequence& SelfList(lua_State* L) { return Require(Self(L).GetList()); }
Dictionary& SelfMap(lua_State* L) { return Require(Self(L).GetMap()); }

// Indexing, assignment and RemoveAt all have the index in slot 2. With three elements 0 to 2 pass,
// while -1 and 3 throw, so assignment cannot grow a list.
size_t ReadIndex(lua_State* L, const Sequence& list) {
  const auto index = Read<long long>(L, 2);
  if (index < 0 || static_cast<size_t>(index) >= list.Count()) ThrowIndexOutOfRange(index, list.Count());
  return static_cast<size_t>(index);
}

int FinishItems(lua_State* L) {
  PushFromBase(L, "Items");
  lua_setmetatable(L, -2);
  return 1;
}

int ListItems(lua_State* L) {
  const Sequence& list = SelfList(L);
  lua_createtable(L, static_cast<int>(list.Count()), 0);
  for (size_t i = 0; i < list.Count(); ++i) {
    Push(L, list.At(i));
    lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
  return FinishItems(L);
}

int ListAdd(lua_State* L) {
  Sequence& list = SelfList(L);
  list.Add(ReadOwned(L, 2, list.GetElementType()));
  return 0;
}

int ListRemoveAt(lua_State* L) {
  Sequence& list = SelfList(L);
  list.RemoveAt(ReadIndex(L, list));
  return 0;
}

int ListClear(lua_State* L) {
  Sequence& list = SelfList(L);
  while (list.Count() > 0) list.RemoveAt(list.Count() - 1);
  return 0;
}

// A raw lookup of the key in slot 2, so an unknown name gives nil, not an error.
int PushMethod(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  return 1;
}

int ListGet(lua_State* L) {
  if (lua_type(L, 2) != LUA_TNUMBER) return PushMethod(L);
  const Sequence& list = SelfList(L);
  Push(L, list.At(ReadIndex(L, list)));
  return 1;
}

int ListSet(lua_State* L) {
  Sequence& list = SelfList(L);
  const Value element = ReadOwned(L, 3, list.GetElementType());
  list.Set(ReadIndex(L, list), element);
  return 0;
}

int ListCount(lua_State* L) {
  Push(L, SelfList(L).Count());
  return 1;
}

int MapItems(lua_State* L) {
  const Dictionary& map = SelfMap(L);
  lua_newtable(L);
  // lua_rawset raises an error on a nil key, so such a pair is popped instead; both branches leave
  // the table on top again.
  for (const Value& key : map.Keys()) {
    Push(L, key);
    Push(L, map.Find(key));
    // The key may have been an object that is gone.
    lua_isnil(L, -2) ? lua_pop(L, 2) : lua_rawset(L, -3);
  }
  return FinishItems(L);
}

int MapGet(lua_State* L) {
  const Dictionary& map = SelfMap(L);
  const Type& keyType = *map.GetType().key;
  // An entry hides a method of the same name, and a key of the wrong type is looked up as a method
  // instead of failing.
  const Value element = Matches(L, 2, keyType) ? map.Find(Read(L, 2, keyType)) : Value();
  if (element.IsNil()) return PushMethod(L);
  Push(L, element);
  return 1;
}

int MapSet(lua_State* L) {
  Dictionary& map = SelfMap(L);
  const Value key = ReadOwned(L, 2, *map.GetType().key);
  map.Set(key, lua_isnil(L, 3) ? Value() : ReadOwned(L, 3, *map.GetType().element));
  return 0;
}

int MapCount(lua_State* L) {
  Push(L, SelfMap(L).Count());
  return 1;
}

}  // namespace

void PushCollectionMetatable(lua_State* L, Shape shape) {
  const bool isMap = shape == Shape::Map;
  lua_newtable(L);
  SetFunction(L, "__newindex", isMap ? &Protected<&MapSet> : &Protected<&ListSet>);
  SetFunction(L, "__len", isMap ? &Protected<&MapCount> : &Protected<&ListCount>);

  lua_newtable(L);
  SetFunction(L, "Items", isMap ? &Protected<&MapItems> : &Protected<&ListItems>);
  if (!isMap) {
    SetFunction(L, "Add", &Protected<&ListAdd>);
    SetFunction(L, "RemoveAt", &Protected<&ListRemoveAt>);
    SetFunction(L, "Clear", &Protected<&ListClear>);
  }
  // The closure takes the method table off the stack as its first upvalue, where PushMethod finds
  // it.
  lua_pushcclosure(L, isMap ? &Protected<&MapGet> : &Protected<&ListGet>, 1);
  lua_setfield(L, -2, "__index");
}

}  // namespace lantern::lua
