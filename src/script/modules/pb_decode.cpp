/*
 * Turns a parsed message into a Lua table by reflection, so it works for types known only at run
 * time. PushProtoMessage walks the descriptor's fields and stores each value under the field's
 * name, handing lists to PushList and maps to PushMap. Those two and the singular fields meet in
 * PushElement, which pushes exactly one value and calls PushProtoMessage again for a nested
 * message.
 */
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <lua.hpp>

#include "script/modules/pb.h"

namespace lantern {
namespace {

using google::protobuf::Message;
using google::protobuf::Reflection;
using Field = google::protobuf::FieldDescriptor;

constexpr int kSingle = -1;
constexpr int64_t kLargestExactNumber = int64_t{1} << 53;

void PushBytes(lua_State* L, const std::string& bytes) { lua_pushlstring(L, bytes.data(), bytes.size()); }

// One that a Lua number would round becomes decimal text.
void PushWideInteger(lua_State* L, auto number) {
  // These compare by value across signedness. With a plain <, the negative bound would turn into a
  // huge unsigned number, and a uint64 of 5 would count as below it. The bounds themselves still
  // go out as numbers: 9007199254740992 stays one, while 9007199254740993 becomes text.
  if (std::cmp_less(number, -kLargestExactNumber) || std::cmp_greater(number, kLargestExactNumber)) {
    PushBytes(L, std::to_string(number));
  } else {
    lua_pushnumber(L, number);
  }
}

// `index` is kSingle unless the field is repeated.
void PushElement(lua_State* L, const Message& message, const Field& field, int index) {
  using R = Reflection;
  const R& reflection = *message.GetReflection();
  // Reflection has separate getters for singular and repeated fields, and calling the wrong kind
  // is an error, so the index decides which one runs.
  const auto read = [&](auto single, auto repeated) {
    return index == kSingle ? (reflection.*single)(message, &field)
                            : (reflection.*repeated)(message, &field, index);
  };
  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return lua_pushnumber(L, read(&R::GetInt32, &R::GetRepeatedInt32));
    case Field::CPPTYPE_INT64: return PushWideInteger(L, read(&R::GetInt64, &R::GetRepeatedInt64));
    case Field::CPPTYPE_UINT32: return lua_pushnumber(L, read(&R::GetUInt32, &R::GetRepeatedUInt32));
    case Field::CPPTYPE_UINT64: return PushWideInteger(L, read(&R::GetUInt64, &R::GetRepeatedUInt64));
    case Field::CPPTYPE_FLOAT: return lua_pushnumber(L, read(&R::GetFloat, &R::GetRepeatedFloat));
    case Field::CPPTYPE_DOUBLE: return lua_pushnumber(L, read(&R::GetDouble, &R::GetRepeatedDouble));
    case Field::CPPTYPE_BOOL: return lua_pushboolean(L, read(&R::GetBool, &R::GetRepeatedBool));
    case Field::CPPTYPE_ENUM: return lua_pushnumber(L, read(&R::GetEnumValue, &R::GetRepeatedEnumValue));
    case Field::CPPTYPE_STRING: return PushBytes(L, read(&R::GetString, &R::GetRepeatedString));
    case Field::CPPTYPE_MESSAGE:
      return PushProtoMessage(L, index == kSingle ? reflection.GetMessage(message, &field)
                                                  : reflection.GetRepeatedMessage(message, &field, index));
  }
}

void PushList(lua_State* L, const Message& message, const Field& field) {
  const int count = message.GetReflection()->FieldSize(message, &field);
  lua_createtable(L, count, 0);
  for (int i = 0; i < count; ++i) {
    PushElement(L, message, field, i);
    lua_rawseti(L, -2, i + 1);
  }
}

void PushMap(lua_State* L, const Message& message, const Field& field) {
  const int count = message.GetReflection()->FieldSize(message, &field);
  lua_createtable(L, 0, count);
  for (int i = 0; i < count; ++i) {
    const Message& entry = message.GetReflection()->GetRepeatedMessage(message, &field, i);
    // A map is seen here as repeated entry messages, whose key and value are singular fields. The
    // raw set then takes both off the stack.
    PushElement(L, entry, *entry.GetDescriptor()->map_key(), kSingle);
    PushElement(L, entry, *entry.GetDescriptor()->map_value(), kSingle);
    lua_rawset(L, -3);
  }
}

// A field that can be told to be absent reads as nil, unless it declares a default.
bool HasValue(const Message& message, const Field& field) {
  if (!field.has_presence() || message.GetReflection()->HasField(message, &field)) return true;
  // An unset member of a oneof stays nil even with a default, or it would look chosen beside the
  // real one.
  return field.has_default_value() && !field.containing_oneof();
}

}  // namespace

void PushProtoMessage(lua_State* L, const Message& message) {
  // Each nested message keeps its parents' tables on the stack, so room is asked for again at
  // every level.
  luaL_checkstack(L, LUA_MINSTACK, "message too deep");
  const auto& type = *message.GetDescriptor();
  lua_createtable(L, 0, type.field_count());
  for (int i = 0; i < type.field_count(); ++i) {
    const Field& field = *type.field(i);
    if (!HasValue(message, field)) continue;
    if (field.is_repeated()) {
      field.is_map() ? PushMap(L, message, field) : PushList(L, message, field);
    } else {
      PushElement(L, message, field, kSingle);
    }
    lua_setfield(L, -2, field.name().c_str());
  }
}

}  // namespace lantern
