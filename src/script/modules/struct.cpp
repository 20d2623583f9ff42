/*
 * Packs Lua values into binary strings and reads them back as a format string directs. All three
 * functions pull fields one at a time from a StructFormat, align the position, then handle the
 * field by its type. Packing takes one argument per field except padding. Unpacking leaves its
 * results on the Lua stack, where a later 'c0' can take the last one as its length. Offsets are
 * zero-based inside and one-based towards Lua.
 */
#include "script/modules/struct.h"

#include <algorithm>
#include <bit>

#include "script/lua_stack.h"
#include "script/modules/arguments.h"
#include "script/modules/struct_format.h"

namespace lantern {
namespace {

using enum StructField::Type;

constexpr size_t kWordSize = sizeof(uint64_t);

uint64_t ToBits(StructField::Type type, double number) {
  if (type == Float) return std::bit_cast<uint32_t>(static_cast<float>(number));
  if (type == Double) return std::bit_cast<uint64_t>(number);
  // Going through int64_t keeps the two's complement pattern of a negative number: -2 becomes
  // 0xFFFFFFFFFFFFFFFE, and its lowest byte, 0xFE, is -2 in one byte.
  return number < 0 ? Saturate<int64_t>(number) : Saturate<uint64_t>(number);
}

// A narrow integer keeps the low bytes, and a wide one repeats the sign.
void PackNumber(std::string& record, const StructField& field, double number) {
  const uint64_t bits = ToBits(field.type, number);
  for (size_t i = 0; i < field.size; ++i) {
    // The byte's weight, 0 being the lowest. Packing 258 into two big-endian bytes visits place 1
    // and then 0, giving 0x01 0x02. Places from 8 up lie beyond the 64 bits and get filler, and
    // the test against -1 keeps -0.5, whose whole part is 0, from being filled with 0xFF.
    const size_t place = field.bigEndian ? field.size - 1 - i : i;
    record += static_cast<char>(place < kWordSize ? bits >> 8 * place : number <= -1 ? 0xFF : 0);
  }
}

void PackText(std::string& record, const StructField& field, std::string_view text) {
  if (text.size() < field.size) throw Error("string too short");
  // Size 0 comes from 'c0' and 's', which take the whole text; otherwise text beyond the size is
  // cut off.
  record += field.size ? text.substr(0, field.size) : text;
  if (field.type == ZeroEnded) record += '\0';
}

int PackRecord(lua_State* L) {
  StructFormat format(CheckBytes(L, 1));
  std::string record;
  int argument = 1;
  while (const std::optional<StructField> field = format.Next()) {
    // Fills the gap with zero bytes. With "!4bi4" the record holds 1 byte when the integer comes,
    // so it grows to 4 first and ends at 8.
    record.resize(field->Align(record.size()));
    if (field->type == Padding) {
      record += '\0';
    } else if (field->type == Characters || field->type == ZeroEnded) {
      PackText(record, *field, CheckBytes(L, ++argument));
    } else {
      PackNumber(record, *field, luaL_checknumber(L, ++argument));
    }
  }
  lua_pushlstring(L, record.data(), record.size());
  return 1;
}

double UnpackNumber(const StructField& field, std::string_view bytes) {
  const size_t size = std::min(field.size, kWordSize);
  uint64_t bits = 0;
  for (size_t place = size; place-- > 0;) {
    bits = bits << 8 | static_cast<uint8_t>(bytes[field.bigEndian ? field.size - 1 - place : place]);
  }
  if (field.type == Float) return std::bit_cast<float>(static_cast<uint32_t>(bits));
  if (field.type == Double) return std::bit_cast<double>(bits);
  if (field.type == Unsigned) return bits;
  const int unused = 8 * (kWordSize - size);
  // Shifting up and back spreads the sign bit: for the two-byte value 0xFFFE the shift is 48 and
  // the result is -2.
  return static_cast<int64_t>(bits << unused) >> unused;
}

// For "c0", the number read just before is the length, and is no result itself.
size_t TakeLength(lua_State* L, int firstResult) {
  // The first test keeps 'c0' from eating the call's own arguments when no value has been read
  // yet.
  if (lua_gettop(L) < firstResult || lua_type(L, -1) != LUA_TNUMBER)
    throw Error("format 'c0' needs a previous size");
  const double length = lua_tonumber(L, -1);
  lua_pop(L, 1);
  if (!(length >= 0)) throw Error("format 'c0' needs a size that is not negative");
  return Saturate<size_t>(length);
}

// Pushes the field's value and returns how many bytes it took.
size_t UnpackField(lua_State* L, const StructField& field, std::string_view rest, int firstResult) {
  if (field.type == ZeroEnded) {
    const size_t end = rest.find('\0');
    if (end == rest.npos) throw Error("unfinished string in data");
    lua_pushlstring(L, rest.data(), end);
    return end + 1;
  }
  const size_t size = field.size ? field.size : TakeLength(L, firstResult);
  if (size > rest.size()) throw Error("data string too short");
  if (field.type == Characters) {
    lua_pushlstring(L, rest.data(), size);
  } else if (field.type != Padding) {
    lua_pushnumber(L, UnpackNumber(field, rest));
  }
  return size;
}

// The values, then the position of the first byte that was not read.
int UnpackRecord(lua_State* L) {
  StructFormat format(CheckBytes(L, 1));
  const std::string_view data = CheckBytes(L, 2);
  const double start = luaL_optnumber(L, 3, 1);
  if (!(start >= 1)) throw Error("offset must be 1 or greater");
  if (start > data.size() + 1) throw Error("data string too short");
  size_t offset = Saturate<size_t>(start) - 1;

  const int firstResult = lua_gettop(L) + 1;
  while (const std::optional<StructField> field = format.Next()) {
    luaL_checkstack(L, 2, "too many results");
    // Alignment can step past the end, where substr would throw; held at the end, a field that
    // needs bytes reports the short data instead.
    offset = std::min(field->Align(offset), data.size());
    offset += UnpackField(L, *field, data.substr(offset), firstResult);
  }
  lua_pushnumber(L, offset + 1);
  return lua_gettop(L) - firstResult + 1;
}

int MeasureRecord(lua_State* L) {
  StructFormat format(CheckBytes(L, 1));
  size_t size = 0;
  while (const std::optional<StructField> field = format.Next()) {
    if (field->size == 0) throw Error("options 'c0' and 's' have no fixed size");
    // Gaps between fields count but none is added at the end, so "!4i4b" measures 5.
    size = field->Align(size) + field->size;
  }
  lua_pushnumber(L, size);
  return 1;
}

}  // namespace

int OpenStruct(lua_State* L) {
  constexpr luaL_Reg kFunctions[] = {{"pack", &lua::Protected<&PackRecord>},
                                     {"unpack", &lua::Protected<&UnpackRecord>},
                                     {"size", &lua::Protected<&MeasureRecord>},
                                     {}};
  lua_newtable(L);
  luaL_setfuncs(L, kFunctions, 0);
  return 1;
}

}  // namespace lantern
