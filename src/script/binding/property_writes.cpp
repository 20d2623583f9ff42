#include "script/binding/property_writes.h"

#include <bit>
#include <memory>

#include "script/binding/registry.h"
#include "script/binding/stack_slots.h"
#include "script/binding/userdata.h"

namespace lantern::lua {
namespace {

// The setters of a kind by the address of their names' characters. Lua keeps one string of given
// characters, and the index's own table keeps these names alive, so a key is found by its address alone.
class SetterIndex {
 public:
  struct Place {
    const char* name = nullptr;
    const Overloads* setter = nullptr;
    // Set where the setter takes an engine object and a flag or number, which the write may read itself.
    const Function* directSet = nullptr;
  };

  static size_t SizeFor(size_t count) { return sizeof(SetterIndex) + sizeof(Place) * PlaceCount(count); }

  SetterIndex(const Kind& kind, size_t count)
      : kind(&kind), _mask(static_cast<uint32_t>(PlaceCount(count) - 1)) {
    std::uninitialized_fill_n(Places(), PlaceCount(count), Place{});
  }

  // Of two setters of one name, the later stays.
  void Add(const char* name, const Overloads& setter) {
    const Function* direct = setter.direct;
    const DirectStep value = setter.directSteps[1];
    const bool isPlain = setter.isPlanned && setter.directCount == 2 && direct->directSet &&
                         setter.directSteps[0] == DirectStep::Instance &&
                         (value == DirectStep::Flag || value == DirectStep::Number);
    Places()[Probe(name)] = {name, &setter, isPlain ? direct : nullptr};
  }

  // The place of the name, whose setter is null where there is none.
  const Place& Find(const char* name) const { return Places()[Probe(name)]; }

  const Kind* kind;

 private:
  // At most half full, so that a miss ends soon at an empty place.
  static size_t PlaceCount(size_t count) { return std::bit_ceil(count * 2 + 1); }

  Place* Places() { return reinterpret_cast<Place*>(this + 1); }
  const Place* Places() const { return reinterpret_cast<const Place*>(this + 1); }

  // The place of the name, or the empty one where it would go.
  uint32_t Probe(const char* name) const {
    const auto address = reinterpret_cast<uintptr_t>(name);
    for (auto at = static_cast<uint32_t>((address >> 3) ^ (address >> 12));; ++at) {
      const Place& place = Places()[at & _mask];
      if (place.name == name || !place.name) return at & _mask;
    }
  }

  uint32_t _mask;
};

// As base.lua refuses a write of the class table, so that the message names the script's line that wrote.
int Refuse(lua_State* L, const Kind& kind) {
  PushFromBase(L, "RefuseWrite");
  PushText(L, kind.name);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_call(L, 3, 0);
  return 0;
}

// Reads the object and the value in place as the setter's plan reads them, and sets without making values;
// false, before anything changed, where the setter's own call must convert or explain.
bool SetPlainly(lua_State* L, const SetterIndex::Place& place) {
  if (!place.directSet || !slots::inPlace) return false;
  const uint64_t* slot = slots::Base(L);
  const Overloads& setter = *place.setter;
  const Value* self = InstanceIn(slot[0], *setter.directKinds[0]);
  Object* object = self ? self->GetObject() : nullptr;
  DirectArgument value;
  const bool isRead = setter.directSteps[1] == DirectStep::Flag ? slots::FlagIn(slot[2], value.flag)
                                                                : slots::NumberIn(slot[2], value.number);
  if (!object || !isRead) return false;
  ++LuaCounters::LCallCount;
  place.directSet->directSet(*place.directSet, *object, value);
  return true;
}

// (instance, key, value)
int WriteProperty(lua_State* L) {
  const auto& index = *static_cast<const SetterIndex*>(slots::FirstUpvalueContents(L));
  std::string_view key;
  const SetterIndex::Place* place = slots::ToText(L, 2, key) ? &index.Find(key.data()) : nullptr;
  if (!place || !place->setter) [[unlikely]]
    return Refuse(L, *index.kind);
  if (SetPlainly(L, *place)) return 0;
  // The setter takes (instance, value).
  lua_replace(L, 2);
  return CallOverloads(L, *place->setter);
}

}  // namespace

void PushPropertyWrites(lua_State* L, const Kind& kind, std::span<const Overloads> setters) {
  const int getters = lua_gettop(L);
  auto* index =
      new (lua_newuserdata(L, SetterIndex::SizeFor(setters.size()))) SetterIndex(kind, setters.size());
  lua_insert(L, getters);
  lua_createtable(L, 0, static_cast<int>(setters.size()));
  for (const Overloads& setter : setters) {
    PushText(L, setter.GetName());
    index->Add(lua_tostring(L, -1), setter);
    lua_pushboolean(L, true);
    lua_rawset(L, -3);
  }
  lua_pushcclosure(L, &Protected<&WriteProperty>, 3);
}

}  // namespace lantern::lua
