// Host objects, instances and collections as Lua userdata. One host thing is always the same Lua value.
#pragma once

#include "script/binding/stack_slots.h"
#include "script/lua_stack.h"

namespace lantern::lua {

struct Userdata {
  // Tells ours from the userdata of other libraries without a trip to the registry.
  static constexpr uint64_t kSignature = 0x4c616e7465726e21;

  uint64_t signature = kSignature;
  const Kind* kind = nullptr;  // null for a collection; kept after an object is destroyed
  Value value;
  Ref<Object> keep;  // an asset stays loaded while a script holds it
};

// Null for any other Lua value.
inline Userdata* Ours(void* payload, size_t length) {
  auto* userdata = static_cast<Userdata*>(payload);
  const bool ours = userdata && length == sizeof(Userdata) && userdata->signature == Userdata::kSignature;
  return ours ? userdata : nullptr;
}

inline Userdata* ToUserdata(lua_State* L, int index) {
  size_t length = 0;
  void* payload = slots::ToUserdata(L, index, length);
  return Ours(payload, length);
}

// The value of one of our userdata in a slot, where it is an object or instance of that kind; else null.
inline const Value* InstanceIn(uint64_t slot, const Kind& kind) {
  size_t length = 0;
  void* payload = slots::UserdataIn(slot, length);
  const Userdata* userdata = Ours(payload, length);
  return userdata && userdata->kind && userdata->kind->IsA(kind) ? &userdata->value : nullptr;
}

// Whether the userdata is a value of the type: an object or instance of its kind, or a collection.
inline bool Holds(const Userdata* userdata, const Type& type) {
  if (!userdata) return false;
  return type.kind ? userdata->kind && userdata->kind->IsA(*type.kind)
                   : userdata->value.GetShape() == type.shape;
}

// Takes an Object, Instance, List or Map.
void PushUserdata(lua_State* L, const Value& value);
void OpenUserdata(lua_State* L);

}  // namespace lantern::lua
