/*
 * Wraps host values in userdata, so that pushing the same value again gives the same userdata
 * while Lua still holds it. PushUserdata looks the value up by identity in a weak table, and on a
 * miss builds a userdata with the metatable of its kind or collection shape. OpenUserdata must
 * have registered that table before the first push. Metatables are built on first use and then
 * kept in the registry.
 */
#include "script/binding/userdata.h"

#include "script/binding/classes.h"
#include "script/binding/collections.h"
#include "script/binding/registry.h"

namespace lantern::lua {
namespace {

// Their addresses are the registry keys.
char identities, listMetatable, mapMetatable;

// Leaves the userdata empty rather than destructed, since a script's own finaliser may still reach it.
int Finalise(lua_State* L) {
  if (Userdata* userdata = ToUserdata(L, 1)) {
    // The value is cleared before `keep`, whose release may destroy the object.
    userdata->value = {};
    userdata->keep = nullptr;
  }
  return 0;
}

int ToText(lua_State* L) {
  const Userdata& userdata = Require(ToUserdata(L, 1));
  const Value& value = userdata.value;
  if (const Object* object = value.GetObject()) {
    Push(L, fmt::format("{} ({})", object->GetName(), userdata.kind->name));
  } else if (value.GetShape() == Shape::Object) {
    // The userdata outlived its object: the shape is still Object, but there is no object to name.
    Push(L, "null");
  } else {
    Push(L, fmt::format("{}: {}", NameOf(L, 1), lua_topointer(L, 1)));
  }
  return 1;
}

void PushMetatable(lua_State* L, const Kind* kind, Shape shape) {
  // Lists and maps have no kind, so each of the two shapes has one metatable for all its values.
  const void* key = kind                  ? static_cast<const void*>(kind)
                    : shape == Shape::Map ? &mapMetatable
                                          : &listMetatable;
  PushRegistered(L, key);
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);

  if (kind) {
    PushInstanceMetatable(L, *kind);
  } else {
    PushCollectionMetatable(L, shape);
  }
  SetFunction(L, "__gc", &Finalise);
  SetFunction(L, "__tostring", &Protected<&ToText>);
  // With this field set, `getmetatable` gives scripts false and `setmetatable` refuses to replace
  // the metatable.
  lua_pushboolean(L, false);
  lua_setfield(L, -2, "__metatable");
  // Register pops this copy and leaves the metatable on top for the caller.
  lua_pushvalue(L, -1);
  Register(L, key);
}

// Objects go by their whole-number id and the rest by KeyOf, which is never whole, so the two
// sorts cannot collide in one table.
void PushIdentity(lua_State* L, const Value& value) {
  switch (value.GetShape()) {
    case Shape::Object: return lua_pushinteger(L, value.GetObject()->GetInstanceId());
    case Shape::Instance: return PushKey(L, value.GetInstance(*value.GetInstanceKind()));
    case Shape::Map: return PushKey(L, value.GetMap()->GetIdentity());
    default: return PushKey(L, value.GetList()->GetIdentity());
  }
}

}  // namespace

void OpenUserdata(lua_State* L) {
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  // Weak values let a userdata be collected although it is listed here.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  Register(L, &identities);
}

void PushUserdata(lua_State* L, const Value& value) {
  Object* object = value.GetObject();
  if (value.GetShape() == Shape::Object && !object) return lua_pushnil(L);
  const Kind* kind = object ? &object->GetKind() : value.GetInstanceKind();
  // Allocating may run finalisers, and those may destroy the object.
  const Ref<Object> keep = object;

  luaL_checkstack(L, LUA_MINSTACK, "host value");
  PushRegistered(L, &identities);
  PushIdentity(L, value);
  lua_pushvalue(L, -1);
  lua_rawget(L, -3);
  // An instance and its first member share an address, so the kind must agree too.
  const Userdata* known = ToUserdata(L, -1);
  if (!known || known->kind != kind || known->value.GetShape() != value.GetShape()) {
    // The new userdata takes over the entry, so of two values at one address the last pushed is
    // the one found.
    lua_pop(L, 1);
    PushMetatable(L, kind, value.GetShape());
    // Constructed before it gets its metatable, so that Finalise never meets raw memory.
    new (lua_newuserdata(L, sizeof(Userdata))) Userdata{.kind = kind, .value = value, .keep = keep};
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -2);
    lua_pushvalue(L, -2);
    // The stack is identities, identity, userdata, identity, userdata; this stores the last pair
    // in the table at -5.
    lua_rawset(L, -5);
  }
  // Puts the userdata over the identities table; popping the identity then leaves just the result.
  lua_replace(L, -3);
  lua_pop(L, 1);
}

}  // namespace lantern::lua
