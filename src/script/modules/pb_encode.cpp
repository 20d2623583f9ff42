/*
 * Fills a protocol buffer message from a Lua table, checking each value against the field's type.
 * ReadMessage looks up each field of the descriptor in the table, and FieldWriter writes the value
 * it finds on top of the Lua stack. Nested messages come back to ReadMessage with the depth
 * counted along. A finished write leaves the stack at the height it found, and a value that does
 * not fit ends the work with an exception from Refuse.
 */
#include <charconv>
#include <cmath>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <utf8/core.h>

#include "script/lua_stack.h"
#include "script/modules/arguments.h"
#include "script/modules/pb.h"

namespace lantern {
namespace {

using google::protobuf::Message;
using google::protobuf::Reflection;
using Field = google::protobuf::FieldDescriptor;

// As deep as the decoder goes. It also ends a table that contains itself.
constexpr int kMaxDepth = 100;

void ReadMessage(lua_State* L, int table, Message& message, int depth);

// Writes the value on top of the stack into one field of a message.
class FieldWriter {
 public:
  FieldWriter(lua_State* state, Message& message, const Field& field, int depth)
      : L(state), _message(message), _reflection(*message.GetReflection()), _field(field), _depth(depth) {}

  void Write() {
    if (!_field.is_repeated()) return WriteElement();
    const int table = ExpectTable();
    _field.is_map() ? WriteMap(table) : WriteList(table);
  }

 private:
  [[noreturn]] void Refuse(std::string_view expected) const {
    throw Error("pb.encode: field {} expects {}, and this {} is none", _field.full_name(), expected,
                luaL_typename(L, -1));
  }

  int ExpectTable() const {
    if (!lua_istable(L, -1)) Refuse("a table");
    // An absolute index, since the pushes that follow move the table away from -1.
    return lua_gettop(L);
  }

  void WriteList(int table) {
    // A hole within the counted length reads as nil, which no field type accepts, so it is refused
    // rather than skipped.
    for (int i = 1, count = lua_objlen(L, table); i <= count; ++i) {
      lua_rawgeti(L, table, i);
      WriteElement();
      lua_pop(L, 1);
    }
  }

  void WriteMap(int table) {
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 2)) {
      Message& entry = *_reflection.AddMessage(&_message, &_field);
      // The value goes first because it is already on top. An entry is a message of its own and
      // takes a level: for a map in a message at depth 3, the entries count as 4 and messages
      // inside them as 5.
      FieldWriter(L, entry, *entry.GetDescriptor()->map_value(), _depth + 1).Write();
      lua_pushvalue(L, -2);  // reading a number as text would change the key that lua_next needs
      FieldWriter(L, entry, *entry.GetDescriptor()->map_key(), _depth + 1).Write();
    }
  }

  void WriteElement() {
    using R = Reflection;
    switch (_field.cpp_type()) {
      case Field::CPPTYPE_INT32: return Store(&R::SetInt32, &R::AddInt32, ReadInteger<int32_t>());
      case Field::CPPTYPE_INT64: return Store(&R::SetInt64, &R::AddInt64, ReadInteger<int64_t>());
      case Field::CPPTYPE_UINT32: return Store(&R::SetUInt32, &R::AddUInt32, ReadInteger<uint32_t>());
      case Field::CPPTYPE_UINT64: return Store(&R::SetUInt64, &R::AddUInt64, ReadInteger<uint64_t>());
      case Field::CPPTYPE_FLOAT: return Store(&R::SetFloat, &R::AddFloat, static_cast<float>(ReadNumber()));
      case Field::CPPTYPE_DOUBLE: return Store(&R::SetDouble, &R::AddDouble, ReadNumber());
      case Field::CPPTYPE_BOOL: return Store(&R::SetBool, &R::AddBool, ReadBool());
      case Field::CPPTYPE_ENUM: return Store(&R::SetEnumValue, &R::AddEnumValue, ReadEnum());
      case Field::CPPTYPE_STRING: return Store(&R::SetString, &R::AddString, ReadText());
      case Field::CPPTYPE_MESSAGE: return WriteMessage();
    }
  }

  template <class T>
  using Setter = void (Reflection::*)(Message*, const Field*, T) const;

  template <class T>
  void Store(Setter<T> set, Setter<T> add, T value) {
    (_reflection.*(_field.is_repeated() ? add : set))(&_message, &_field, std::move(value));
  }

  void WriteMessage() {
    const int table = ExpectTable();
    // Asking for the mutable message marks a singular field as present, so an empty table still
    // encodes as an empty message.
    Message* inner = _field.is_repeated() ? _reflection.AddMessage(&_message, &_field)
                                          : _reflection.MutableMessage(&_message, &_field);
    ReadMessage(L, table, *inner, _depth + 1);
  }

  double ReadNumber() const {
    // Text that Lua can read as a number passes too, such as "1.5" for a double.
    if (!lua_isnumber(L, -1)) Refuse("a number");
    return lua_tonumber(L, -1);
  }

  // Decimal text carries the digits that a Lua number would lose. A number's fraction is dropped.
  template <class Integer>
  Integer ReadInteger() const {
    using Limits = std::numeric_limits<Integer>;
    if (lua_type(L, -1) == LUA_TSTRING) {
      const std::string_view text = CheckBytes(L, -1);
      Integer number;
      const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
      // The whole text must be one decimal integer within the type's range: "42" passes, while
      // "42.0", " 42" and "" are refused.
      if (error == std::errc() && end == text.end()) return number;
    } else if (const double whole = std::trunc(ReadNumber());
               whole >= Limits::min() && whole < std::exp2(Limits::digits)) {
      // The upper bound is the power of two just past the maximum, because the largest int64 would
      // round up to 2^63 as a double and let 2^63 itself in. For int32, 2147483647.9 passes as
      // 2147483647 and 2147483648 does not. NaN fails the comparisons.
      return Saturate<Integer>(whole);
    }
    Refuse(fmt::format("an integer from {} to {}", Limits::min(), Limits::max()));
  }

  bool ReadBool() const {
    if (!lua_isboolean(L, -1)) Refuse("a boolean");
    return lua_toboolean(L, -1);
  }

  bool IsProto3() const { return _field.file()->syntax() == google::protobuf::FileDescriptor::SYNTAX_PROTO3; }

  // By name or number. Only proto3 can carry a number that has no name.
  int ReadEnum() const {
    const auto& values = *_field.enum_type();
    if (lua_type(L, -1) == LUA_TSTRING) {
      // Text is looked up as a name and nothing else, so "3" is refused even where the number 3
      // would pass.
      if (const auto* value = values.FindValueByName(std::string(CheckBytes(L, -1)))) return value->number();
    } else if (const int number = ReadInteger<int32_t>(); IsProto3() || values.FindValueByNumber(number)) {
      return number;
    }
    Refuse("a value of " + values.full_name());
  }

  std::string ReadText() const {
    if (!lua_isstring(L, -1)) Refuse("a string");
    const std::string_view text = CheckBytes(L, -1);
    // No proto3 peer would take the message.
    if (IsProto3() && _field.type() == Field::TYPE_STRING && !utf8::is_valid(text.begin(), text.end()))
      Refuse("UTF-8 text");
    return std::string(text);
  }

  lua_State* L;
  Message& _message;
  const Reflection& _reflection;
  const Field& _field;
  int _depth;
};

// Keys that name no field are left alone, so a script may keep its own data in the same table.
void ReadMessage(lua_State* L, int table, Message& message, int depth) {
  if (depth > kMaxDepth) throw Error("pb.encode: {} is nested too deeply", message.GetTypeName());
  luaL_checkstack(L, LUA_MINSTACK, "message too deep");
  const auto& type = *message.GetDescriptor();
  for (int i = 0; i < type.field_count(); ++i) {
    // Fields go in the descriptor's order, so if a table gives several members of one oneof, the
    // last declared wins. The table's index must be positive, as pushes would shift the meaning of
    // a relative one.
    lua_getfield(L, table, type.field(i)->name().c_str());
    if (!lua_isnil(L, -1)) FieldWriter(L, message, *type.field(i), depth).Write();
    lua_pop(L, 1);
  }
}

}  // namespace

void ReadProtoMessage(lua_State* L, int table, Message& message) { ReadMessage(L, table, message, 0); }

}  // namespace lantern
