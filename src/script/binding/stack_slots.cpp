#include "script/binding/stack_slots.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace lantern::lua::slots {
namespace {

constexpr std::string_view kProbeText{"in\0place", 8};
constexpr size_t kProbeLengths[] = {0, 24, 72};
constexpr std::array<double, 4> kProbeNumbers{1.5, -2.25, 0, 1e300};

// Calls the probe with numbers as the VM itself makes them, whole ones from a loop, arithmetic, a length and
// a library, which a build may keep apart from doubles; then with the values on the stack after it.
constexpr std::string_view kProbeCall = R"(
  local probe = ...
  local sum, list = 0, { 10, 20, 30 }
  for i = 1, #list do sum = sum + list[i] * i end
  return probe(probe, sum, -sum, #list, sum * 2 - 281, string.byte("A"), 2 ^ 31, select(2, ...))
)";

// Pushes a number, a NaN with a payload, and both flags in place, and reads them back through the C API.
bool PushesAgree(lua_State* L) {
  const int count = lua_gettop(L);
  const double nan = std::bit_cast<double>(uint64_t{0xfffc000000000001});
  PushNumber(L, kProbeNumbers[1]);
  PushNumber(L, nan);
  PushFlag(L, true);
  PushFlag(L, false);
  const bool agrees = lua_gettop(L) == count + 4 && lua_type(L, -4) == LUA_TNUMBER &&
                      lua_tonumber(L, -4) == kProbeNumbers[1] && lua_type(L, -3) == LUA_TNUMBER &&
                      std::isnan(lua_tonumber(L, -3)) && lua_type(L, -2) == LUA_TBOOLEAN &&
                      lua_toboolean(L, -2) && lua_type(L, -1) == LUA_TBOOLEAN && !lua_toboolean(L, -1);
  lua_settop(L, count);
  return agrees;
}

// Reads each argument both ways. It runs with `inPlace` set, so every pointer is compared with the C API's
// before anything behind it is read.
bool Agrees(lua_State* L) {
  const int count = lua_gettop(L);
  inPlace = true;
  const bool countAgrees = Count(L) == count;
  lua_pushnil(L);
  const bool topMoves = Count(L) == count + 1;
  lua_pop(L, 1);
  if (!countAgrees || !topMoves) return false;
  // The probe is its own first argument, and has one upvalue.
  if (RunningFunction(L) != lua_topointer(L, 1)) return false;
  const auto upvalue =
      Field<uint64_t>(static_cast<const char*>(RunningFunction(L)), layout::kClosureUpvalues);
  if (TagOf(upvalue) != layout::kUserdata ||
      AddressOf(upvalue) + layout::kUserdataPayload != lua_touserdata(L, lua_upvalueindex(1)) ||
      FirstUpvalue(L) != &inPlace)
    return false;

  if (!PushesAgree(L)) return false;

  for (int index = 1; index <= count; ++index) {
    const uint64_t slot = *SlotOf(L, index);
    const int type = lua_type(L, index);
    if (type == LUA_TNUMBER) {
      double number = 0;
      if (!NumberIn(slot, number) || number != lua_tonumber(L, index)) return false;
    } else if (type == LUA_TBOOLEAN) {
      if (TagOf(slot) != (lua_toboolean(L, index) ? layout::kTrue : layout::kFalse)) return false;
    } else if (type == LUA_TSTRING) {
      size_t length = 0;
      const char* characters = lua_tolstring(L, index, &length);
      if (TagOf(slot) != layout::kString || AddressOf(slot) + layout::kStringCharacters != characters ||
          Field<uint32_t>(AddressOf(slot), layout::kStringLength) != length)
        return false;
    } else if (type == LUA_TUSERDATA) {
      if (TagOf(slot) != layout::kUserdata ||
          AddressOf(slot) + layout::kUserdataPayload != lua_touserdata(L, index) ||
          Field<uint32_t>(AddressOf(slot), layout::kUserdataLength) != lua_objlen(L, index))
        return false;
    } else if (TagOf(slot) <= layout::kInteger || TagOf(slot) == layout::kString ||
               TagOf(slot) == layout::kUserdata || TagOf(slot) == layout::kTrue ||
               TagOf(slot) == layout::kFalse) {
      return false;
    }
  }
  return true;
}

int Probe(lua_State* L) {
  const bool agrees = Agrees(L);
  inPlace = false;
  lua_pushboolean(L, agrees);
  return 1;
}

bool ProbeAgrees(lua_State* L) {
  const int top = lua_gettop(L);
  if (luaL_loadbuffer(L, kProbeCall.data(), kProbeCall.size(), "=probe") != 0) {
    lua_settop(L, top);
    return false;
  }
  PushAddressUpvalue(L, &inPlace);
  lua_pushcclosure(L, &Probe, 1);
  for (const double number : kProbeNumbers) lua_pushnumber(L, number);
  lua_pushboolean(L, true);
  lua_pushboolean(L, false);
  lua_pushlstring(L, kProbeText.data(), kProbeText.size());
  lua_pushliteral(L, "");
  for (const size_t length : kProbeLengths) lua_newuserdata(L, length);
  lua_pushnil(L);
  lua_newtable(L);
  lua_pushlightuserdata(L, &inPlace);
  const bool agrees = lua_pcall(L, lua_gettop(L) - top - 1, 1, 0) == 0 && lua_toboolean(L, -1);
  lua_settop(L, top);
  return agrees;
}

bool IsApiForced() {
  const char* way = std::getenv("LANTERN_SCRIPT_SLOTS");
  return way && std::string_view(way) == "api";
}

}  // namespace

void Check(lua_State* L) {
  // Once for the program, before any state can be used, so that nothing reads `inPlace` while it changes.
  [[maybe_unused]] static const bool checked = [&] {
    inPlace = sizeof(void*) == 8 && !IsApiForced() && ProbeAgrees(L);
    return true;
  }();
}

}  // namespace lantern::lua::slots
