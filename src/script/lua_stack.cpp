/*
 * Converts between Lua stack slots and host Values, guided by a Type. Push goes towards Lua. Read
 * tries quick borrowed forms, then ReadOwned, which settles nil and hands the rest to ReadPresent;
 * lists, maps and records come back to ReadOwned for their parts. Matches only tests a value, more
 * strictly than reading does and without looking at every element. A value that cannot be read
 * throws TypeMismatch, and Protect turns standard exceptions into Lua errors at the boundary.
 */
#include "script/lua_stack.h"

#include "script/binding/reference.h"
#include "script/binding/registry.h"
#include "script/binding/userdata.h"
#include "script/binding/vectors.h"

namespace lantern::lua {
namespace {

std::string_view NameOf(const Type& type) {
  switch (type.shape) {
    case Shape::Bool: return "boolean";
    case Shape::Number:
    case Shape::Integer:
    case Shape::Enum: return "number";
    case Shape::Text: return "string";
    case Shape::Object:
    case Shape::Instance: return type.kind->name;
    case Shape::List: return "list";
    case Shape::Map: return "map";
    case Shape::Function: return "function";
    default: return FloatCount(type.shape) ? VectorName(type.shape) : "table";
  }
}

// Numbers, booleans and vectors have no empty form, so they refuse nil unless optional. Text,
// objects, collections, functions and the rest take it, and ReadOwned then returns an empty Value.
bool AcceptsNil(const Type& type) {
  const bool isNumber =
      type.shape == Shape::Number || type.shape == Shape::Integer || type.shape == Shape::Enum;
  return type.optional || !(isNumber || type.shape == Shape::Bool || FloatCount(type.shape));
}

// Only instances of a kind with a copy function may be written as a plain table in a script.
bool IsRecord(const Type& type) { return type.shape == Shape::Instance && type.kind->copy; }

// Fields that the table leaves out keep what `create` gave them. Static and read-only properties
// are passed over, and keys that match no property are ignored rather than reported.
Value ReadRecord(lua_State* L, int table, const Kind& kind) {
  const Value record = kind.create();
  for (const Property* property : kind.AllProperties()) {
    if (!property->setter || property->isStatic) continue;
    if (PushRawField(L, table, property->name) != LUA_TNIL)
      property->Set(record, ReadOwned(L, -1, property->GetType()));
    lua_pop(L, 1);
  }
  return record;
}

// For numbers, {1, "2"} gives 1 and 2, while {1, "x"} throws at the second element. A nil inside
// the counted length is passed on too, and throws unless the element type accepts it.
Value ReadList(lua_State* L, int table, const Type& elementType) {
  std::vector<Value> elements;
  for (int i = 1, count = static_cast<int>(lua_objlen(L, table)); i <= count; ++i) {
    lua_rawgeti(L, table, i);
    elements.push_back(ReadOwned(L, -1, elementType));
    lua_pop(L, 1);
  }
  return MakeList(elementType, std::move(elements));
}

Value ReadMap(lua_State* L, int table, const Type& type) {
  std::vector<std::pair<Value, Value>> entries;
  // lua_next needs the key unchanged on top to find the next entry, so each round pops just the
  // value. Reading the key must not alter it either, which is why ReadPresent converts text on a
  // copy.
  for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
    entries.emplace_back(ReadOwned(L, -2, *type.key), ReadOwned(L, -1, *type.element));
  }
  return MakeMap(type, std::move(entries));
}

// Checks a value of one host type against another by way of its Lua form.
Value Convert(lua_State* L, const Value& value, const Type& type) {
  const StackGuard guard(L);
  Push(L, value);
  return ReadOwned(L, -1, type);
}

Value ReadHostList(lua_State* L, const Value& value, const Type& elementType) {
  const Sequence& list = *value.GetList();
  // Compares the addresses of the element types, not their contents. The list is handed on as it
  // is only for the very same Type object; otherwise a new list is built, and an element that does
  // not convert throws.
  if (&list.GetElementType() == &elementType) return value;
  std::vector<Value> elements;
  for (size_t i = 0; i < list.Count(); ++i) elements.push_back(Convert(L, list.At(i), elementType));
  return MakeList(elementType, std::move(elements));
}

// Unlike a list, a map is rebuilt entry by entry even when its types already agree.
Value ReadHostMap(lua_State* L, const Value& value, const Type& type) {
  const Dictionary& map = *value.GetMap();
  std::vector<std::pair<Value, Value>> entries;
  for (const Value& key : map.Keys()) {
    entries.emplace_back(Convert(L, key, *type.key), Convert(L, map.Find(key), *type.element));
  }
  return MakeMap(type, std::move(entries));
}

Value Hold(lua_State* L, int index) {
  return Value::Of(std::shared_ptr<ScriptValue>(std::make_shared<LuaReference>(L, index)));
}

Value ReadAnything(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return Value::Bool(lua_toboolean(L, index));
    case LUA_TNUMBER: return Value::Number(lua_tonumber(L, index));
    case LUA_TSTRING: return ReadOwned(L, index, TypeOf<std::string>());
    default: {
      const Userdata* userdata = ToUserdata(L, index);
      // Whatever is not one of our userdata, such as a table, function or coroutine, is held by
      // reference. A table with x and y is therefore a table here and not a vector.
      return userdata ? userdata->value : Hold(L, index);
    }
  }
}

// Numbers and strings stand in for each other, as they do in Lua's own functions.
std::optional<Value> ReadPresent(lua_State* L, int index, const Type& type) {
  const bool isTable = lua_istable(L, index);
  const Userdata* userdata = ToUserdata(L, index);
  switch (type.shape) {
    case Shape::Bool:
      if (lua_isboolean(L, index)) return Value::Bool(lua_toboolean(L, index));
      break;
    case Shape::Number:
    case Shape::Integer:
    case Shape::Enum:
      // lua_isnumber also takes numeric strings, so "10" reads as 10. Nothing is rounded for
      // Integer or Enum: 2.5 is passed on as 2.5.
      if (lua_isnumber(L, index)) return Value::Number(lua_tonumber(L, index));
      break;
    case Shape::Text:
      if (lua_isstring(L, index)) {
        const StackGuard guard(L);
        size_t length = 0;
        lua_pushvalue(L, index);  // a number would be converted in place
        const char* text = lua_tolstring(L, -1, &length);
        return Value::Text(std::string(text, length));
      }
      break;
    case Shape::Object:
    case Shape::Instance:
      if (Holds(userdata, type)) return userdata->value;
      if (isTable && IsRecord(type)) return ReadRecord(L, index, *type.kind);
      break;
    case Shape::List:
      if (Holds(userdata, type)) return ReadHostList(L, userdata->value, *type.element);
      if (isTable) return ReadList(L, index, *type.element);
      break;
    case Shape::Map:
      if (Holds(userdata, type)) return ReadHostMap(L, userdata->value, type);
      if (isTable) return ReadMap(L, index, type);
      break;
    case Shape::Function:
    case Shape::Table:
      if (type.shape == Shape::Table ? isTable : lua_isfunction(L, index)) return Hold(L, index);
      break;
    case Shape::Any: return ReadAnything(L, index);
    default:
      // A loose read, so {x=1, y=2} is accepted for a Vector3 with z = 0, while Matches would
      // refuse it.
      if (FloatCount(type.shape)) return ReadVector(L, index, type.shape, false);
  }
  return std::nullopt;
}

bool MatchesList(lua_State* L, int index, const Type& elementType) {
  // Must come first: {x=1, y=2} has nothing at index 1 and would otherwise pass for an empty list.
  if (LooksLikeVector(L, index)) return false;
  const StackGuard guard(L);
  lua_rawgeti(L, index, 1);
  // Only the first element is looked at. An empty table matches a list of any element type, and
  // {1, "x"} matches a list of numbers although reading it throws.
  return lua_isnil(L, -1) || Matches(L, -1, elementType);
}

bool MatchesHostList(lua_State* L, const Sequence& list, const Type& elementType) {
  if (list.Count() == 0) return true;
  const StackGuard guard(L);
  Push(L, list.At(0));
  return Matches(L, -1, elementType);
}

}  // namespace

std::string_view NameOf(lua_State* L, int index) {
  const Userdata* userdata = ToUserdata(L, index);
  if (!userdata) return luaL_typename(L, index);
  // A collection has no kind, so its value tells a map from a list.
  return userdata->kind ? userdata->kind->name : userdata->value.GetMap() ? "map" : "list";
}

void Push(lua_State* L, const Value& value) {
  switch (value.GetShape()) {
    case Shape::Nil: return lua_pushnil(L);
    case Shape::Bool: return lua_pushboolean(L, value.GetBool());
    case Shape::Number: {
      // LuaJIT keeps its tags in the bits of a NaN, so only the canonical one may go in.
      const double number = value.GetNumber();
      return lua_pushnumber(L, number == number ? number : std::numeric_limits<double>::quiet_NaN());
    }
    case Shape::Text: return PushText(L, value.GetText());
    case Shape::Function:
    // The cast is unchecked: a script value that gets here must be a LuaReference, which is what
    // Hold makes.
    case Shape::Table: return static_cast<const LuaReference&>(*value.GetScript()).Push(L);
    default: return FloatCount(value.GetShape()) ? PushVector(L, value) : PushUserdata(L, value);
  }
}

Value ReadOwned(lua_State* L, int index, const Type& type) {
  // Reading parts pushes values, after which a relative index such as -1 would mean another slot.
  index = AbsoluteIndex(L, index);
  // Nested tables recurse through here with one or two slots still in use at each level, so each
  // level asks for room again.
  if (!lua_checkstack(L, LUA_MINSTACK)) throw Error("stack overflow");
  if (lua_isnoneornil(L, index)) {
    if (AcceptsNil(type)) return {};
  } else if (std::optional<Value> value = ReadPresent(L, index, type)) {
    return std::move(*value);
  }
  // A missing argument for a boolean gives "boolean expected, got no value".
  throw TypeMismatch("{} expected, got {}", NameOf(type), NameOf(L, index));
}

// The common cases come first and take as few calls into the machine as they can.
Value Read(lua_State* L, int index, const Type& type) {
  // Text and instances come back borrowed here, so the result must not outlive the Lua value.
  // Whatever the quick readers turn down, nil included, goes to ReadOwned, which decides whether
  // to convert or throw.
  switch (type.shape) {
    case Shape::Number:
    case Shape::Integer:
    case Shape::Enum:
      if (double number = 0; ReadNumber(L, index, number)) return Value::Number(number);
      break;
    case Shape::Text:
      if (std::string_view text; ReadText(L, index, text)) return Value::BorrowedText(text);
      break;
    case Shape::Bool:
      if (bool flag = false; ReadFlag(L, index, flag)) return Value::Bool(flag);
      break;
    case Shape::Object:
    case Shape::Instance:
      if (const Value* instance = ReadInstance(L, index, type)) return instance->Borrow();
      break;
    default: break;
  }
  return ReadOwned(L, index, type);
}

bool ReadFlag(lua_State* L, int index, bool& flag) { return slots::ToFlag(L, index, flag); }

bool ReadNumber(lua_State* L, int index, double& number) { return slots::ToNumber(L, index, number); }

bool ReadText(lua_State* L, int index, std::string_view& text) { return slots::ToText(L, index, text); }

const Value* ReadInstance(lua_State* L, int index, const Type& type) {
  const Userdata* userdata = ToUserdata(L, index);
  // A shared type gets null even when the kind fits, which sends Read on to ReadOwned for a value
  // that is not borrowed.
  return Holds(userdata, type) && !type.shared ? &userdata->value : nullptr;
}

// The step decides which member of the argument is written; the others are left alone.
bool ReadStep(lua_State* L, int index, DirectStep step, const Type& type, DirectArgument& argument) {
  switch (step) {
    case DirectStep::Flag: return ReadFlag(L, index, argument.flag);
    case DirectStep::Number: return ReadNumber(L, index, argument.number);
    case DirectStep::Text: return ReadText(L, index, argument.text);
    case DirectStep::Instance: argument.instance = ReadInstance(L, index, type); return argument.instance;
  }
  return false;
}

// Parameter i is read from stack slot i + 1, and `arguments` must have room for every parameter.
// False means that some parameter has no direct step or its value did not fit, for instance nil
// for an object; arguments before it may already be written.
bool ReadDirect(lua_State* L, std::span<const Type* const> parameters, DirectArgument* arguments) {
  for (int i = 0; i < static_cast<int>(parameters.size()); ++i) {
    const std::optional<DirectStep> step = DirectStepOf(*parameters[i]);
    if (!step || !ReadStep(L, i + 1, *step, *parameters[i], arguments[i])) return false;
  }
  return true;
}

bool Matches(lua_State* L, int index, const Type& type) {
  if (type.shape == Shape::Any) return true;
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return AcceptsNil(type);
    case LUA_TBOOLEAN: return type.shape == Shape::Bool;
    case LUA_TNUMBER:
      // No standing in here: 5 does not match Text, though ReadOwned would read it as "5".
      return type.shape == Shape::Number || type.shape == Shape::Integer || type.shape == Shape::Enum;
    case LUA_TSTRING: return type.shape == Shape::Text;
    case LUA_TFUNCTION: return type.shape == Shape::Function;
    case LUA_TTABLE:
      // Exact, so that {x=1, y=2, z=3} matches Vector3 but neither Vector2 nor Vector4.
      if (FloatCount(type.shape)) return ReadVector(L, index, type.shape, true).has_value();
      if (type.shape == Shape::List) return MatchesList(L, index, *type.element);
      // The entries of a map or the fields of a record are not examined, so reading a table that
      // matched can still throw.
      return type.shape == Shape::Table || type.shape == Shape::Map || IsRecord(type);
    default: {
      const Userdata* userdata = ToUserdata(L, index);
      if (!Holds(userdata, type)) return false;
      return type.shape != Shape::List || MatchesHostList(L, *userdata->value.GetList(), *type.element);
    }
  }
}

int Protect(lua_State* L, lua_CFunction body) {
  try {
    const detail::RunningThreadScope running(L);
    return body(L);
  } catch (const std::exception& error) {
    // Lua copies the message, which is needed because the exception is gone once the block ends.
    lua_pushstring(L, error.what());
  }
  // Raised outside the catch block, since lua_error does not return: by now the exception and the
  // scope above have been destroyed in the normal way.
  return lua_error(L);
}

}  // namespace lantern::lua
