/*
 * Turns vectors, colours and rectangles into Lua tables with named fields and back. LayoutOf holds
 * the field names and the rule for fields left out; PushVector and ReadVector both walk it, so the
 * two directions agree. ReadVector returns nothing, rather than throwing, for a table that does
 * not fit.
 */
#include "script/binding/vectors.h"

#include "script/binding/registry.h"

namespace lantern::lua {
namespace {

struct Layout {
  std::string_view name;
  std::array<const char*, 4> fields;
  int requiredCount;
  float fallback;
};

const Layout& LayoutOf(Shape shape) {
  // The order must follow Shape from Vector2 on, since the distance from it is the index. Vector2
  // also names z and Vector3 names w, which ReadVector needs to spot a field too many.
  static constexpr Layout kLayouts[] = {
      {"Vector2", {"x", "y", "z"}, 2, 0},      {"Vector3", {"x", "y", "z", "w"}, 2, 0},
      {"Vector4", {"x", "y", "z", "w"}, 2, 0}, {"Quaternion", {"x", "y", "z", "w"}, 4, 0},
      {"Color", {"r", "g", "b", "a"}, 3, 1},   {"Rect", {"x", "y", "width", "height"}, 4, 0}};
  return kLayouts[static_cast<int>(shape) - static_cast<int>(Shape::Vector2)];
}

std::optional<float> ReadField(lua_State* L, int table, const char* name) {
  std::optional<float> number;
  if (PushRawField(L, table, name) == LUA_TNUMBER) number = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return number;
}

}  // namespace

std::string_view VectorName(Shape shape) { return LayoutOf(shape).name; }

void PushVector(lua_State* L, const Value& vector) {
  const Layout& layout = LayoutOf(vector.GetShape());
  const int count = FloatCount(vector.GetShape());
  lua_createtable(L, 0, count);
  for (int i = 0; i < count; ++i) {
    lua_pushnumber(L, vector.GetFloats()[i]);
    lua_setfield(L, -2, layout.fields[i]);
  }
  PushFromBase(L, layout.name);
  lua_setmetatable(L, -2);
}

std::optional<Value> ReadVector(lua_State* L, int index, Shape shape, bool exactly) {
  if (!lua_istable(L, index)) return std::nullopt;
  const Layout& layout = LayoutOf(shape);
  const int count = FloatCount(shape);
  // An exact colour may still leave out its alpha, which becomes 1.
  const int requiredCount = exactly && shape != Shape::Color ? count : layout.requiredCount;
  Value::Floats floats{};
  for (int i = 0; i < count; ++i) {
    const std::optional<float> field = ReadField(L, index, layout.fields[i]);
    if (!field && i < requiredCount) return std::nullopt;
    floats[i] = field.value_or(layout.fallback);
  }
  // {x=1, y=2, z=3} is thus no exact Vector2, though a loose read takes its x and y.
  if (exactly && count < 4 && ReadField(L, index, layout.fields[count])) return std::nullopt;
  return Value::Vector(shape, floats);
}

// Presence counts, not the number, so x = 0 is enough.
bool LooksLikeVector(lua_State* L, int index) { return ReadField(L, index, "x") || ReadField(L, index, "r"); }

}  // namespace lantern::lua
