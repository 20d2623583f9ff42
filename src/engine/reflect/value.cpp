/*
 * Builds, reads and compares Values: a shape tag, a small union, and a shared owner for data that
 * must stay alive. Lists, maps and script values live only in that type-erased owner, so getters
 * check the shape before casting it back, and comparison goes through those getters.
 */
#include "engine/reflect/value.h"

#include "engine/base/object.h"
#include "engine/reflect/collections.h"
#include "engine/reflect/script_value.h"

namespace lantern {

Value Value::Text(std::string text) {
  // The view must be taken from the heap copy: short strings may keep their characters inside the
  // string object, so a view of the parameter would dangle.
  auto owner = std::make_shared<std::string>(std::move(text));
  const std::string_view view = *owner;
  return Value(Shape::Text, {.text = view}, std::move(owner));
}

Value Value::Of(Object* object) {
  return object && !object->IsDestroyed() ? Value(Shape::Object, {.object = object->GetId()}) : Value();
}

Value Value::Holding(Object* object) {
  Value value = Of(object);
  if (!value.IsNil()) value._owner = std::make_shared<Ref<Object>>(object);
  return value;
}

Value Value::Of(std::shared_ptr<Sequence> list, Shape shape) {
  return list ? Value(shape, {.floats = {}}, std::move(list)) : Value();
}

Value Value::Of(std::shared_ptr<Dictionary> map) {
  return map ? Value(Shape::Map, {.floats = {}}, std::move(map)) : Value();
}

Value Value::Of(std::shared_ptr<ScriptValue> script) {
  if (!script) return {};
  // Read before the move, since arguments are evaluated in no fixed order and `script` could
  // already be empty.
  const Shape shape = script->GetShape();
  return Value(shape, {.floats = {}}, std::move(script));
}

Sequence* Value::GetList() const {
  return _shape == Shape::List || _shape == Shape::Tuple ? static_cast<Sequence*>(_owner.get()) : nullptr;
}

Dictionary* Value::GetMap() const {
  return _shape == Shape::Map ? static_cast<Dictionary*>(_owner.get()) : nullptr;
}

std::shared_ptr<ScriptValue> Value::GetScript() const {
  if (_shape != Shape::Function && _shape != Shape::Table) return nullptr;
  return std::static_pointer_cast<ScriptValue>(_owner);
}

void* Value::GetInstanceBase(const Kind& kind) const {
  void* address = _data.instance.address;
  // A base may lie at another address within the instance, so each step up adjusts the pointer.
  // From C through B to A, C's toBase runs, then B's; a chain that ends without `kind` gives null.
  for (const Kind* at = _data.instance.kind; at != &kind; at = at->base) {
    if (!at->base) return nullptr;
    address = at->toBase(address);
  }
  return address;
}

bool Value::operator==(const Value& other) const {
  if (_shape != other._shape) return false;
  switch (_shape) {
    case Shape::Nil: return true;
    case Shape::Bool: return _data.flag == other._data.flag;
    case Shape::Number: return _data.number == other._data.number;
    case Shape::Text: return _data.text == other._data.text;
    case Shape::Object: return _data.object == other._data.object;
    case Shape::Instance: return _data.instance.address == other._data.instance.address;
    case Shape::List:
    case Shape::Tuple: return GetList()->GetIdentity() == other.GetList()->GetIdentity();
    case Shape::Map: return GetMap()->GetIdentity() == other.GetMap()->GetIdentity();
    case Shape::Function:
    case Shape::Table: return GetScript()->GetId() == other.GetScript()->GetId();
    // Vectors compare all four floats, so a Vector2 of {1, 2, 0, 0} differs from {1, 2, 5, 0}.
    default: return _data.floats == other._data.floats;
  }
}

}  // namespace lantern
