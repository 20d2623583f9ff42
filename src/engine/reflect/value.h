// A value of any type that a description can mention. Templates, clones and scripts all pass through it.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/handle.h"

namespace lantern {

class Kind;
class ScriptValue;
class Sequence;
class Dictionary;

enum class Shape : uint8_t {
  Nil,
  Bool,
  Number,
  Text,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Rect,
  Object,    // an engine object, by handle
  Instance,  // any other described class
  List,
  Map,
  Function,  // of a script
  Table,     // of a script; as a value also whatever else only the script side can read
  Tuple,     // several results
  // These three describe types only. An integer or enumeration travels as a Number.
  Integer,
  Enum,
  Any,
};

// What a parameter, result or property accepts.
struct Type {
  Shape shape = Shape::Nil;
  const Kind* kind = nullptr;     // of an Object or Instance
  const Type* element = nullptr;  // of a List or Map
  const Type* key = nullptr;      // of a Map
  bool optional = false;          // a flag, number or vector that may be nil; the other shapes always may
  bool shared = false;            // the receiver keeps the Instance, so the value must carry its owner
};

// How many floats a vector-like shape has; 0 for the other shapes.
constexpr int FloatCount(Shape shape) {
  if (shape < Shape::Vector2 || shape > Shape::Rect) return 0;
  return shape == Shape::Vector2 ? 2 : shape == Shape::Vector3 ? 3 : 4;
}

// Convert with Pack and Unpack of codec.h. The accessors expect the shape that they name.
class Value {
 public:
  // x, y, z, w; or r, g, b, a; or x, y, width, height.
  using Floats = std::array<float, 4>;

  Value() {}
  static Value Bool(bool flag) { return Value(Shape::Bool, {.flag = flag}); }
  static Value Number(double number) { return Value(Shape::Number, {.number = number}); }
  static Value Vector(Shape shape, Floats floats) { return Value(shape, {.floats = floats}); }
  static Value Text(std::string text);
  // The characters must outlive the value.
  static Value BorrowedText(std::string_view text) { return Value(Shape::Text, {.text = text}); }
  // Null and destroyed objects give nil, as null does in the factories below.
  static Value Of(Object* object);
  // The same, and it keeps an asset loaded as a Ref does.
  static Value Holding(Object* object);
  // Without an owner, the instance must outlive the value.
  static Value Instance(const Kind& kind, void* address, std::shared_ptr<void> owner = nullptr) {
    return address ? Value(Shape::Instance, {.instance = {&kind, address}}, std::move(owner)) : Value();
  }
  static Value Of(std::shared_ptr<Sequence> list, Shape shape = Shape::List);
  static Value Of(std::shared_ptr<Dictionary> map);
  static Value Of(std::shared_ptr<ScriptValue> script);

  Shape GetShape() const { return _shape; }
  bool IsNil() const { return _shape == Shape::Nil; }

  bool GetBool() const { return _data.flag; }
  double GetNumber() const { return _data.number; }
  const Floats& GetFloats() const { return _data.floats; }
  // Nil reads as empty or null in all of these.
  std::string_view GetText() const { return _shape == Shape::Text ? _data.text : std::string_view(); }
  Object* GetObject() const { return _shape == Shape::Object ? ObjectTable::Find(_data.object) : nullptr; }
  const Kind* GetInstanceKind() const { return _shape == Shape::Instance ? _data.instance.kind : nullptr; }
  // The instance as its own kind, or as one of that kind's bases.
  void* GetInstance(const Kind& kind) const {
    if (_shape != Shape::Instance) return nullptr;
    return _data.instance.kind == &kind ? _data.instance.address : GetInstanceBase(kind);
  }
  Sequence* GetList() const;
  Dictionary* GetMap() const;
  std::shared_ptr<ScriptValue> GetScript() const;
  const std::shared_ptr<void>& GetOwner() const { return _owner; }

  // The same object or instance without its owner, for as long as this value lives.
  Value Borrow() const { return Value(_shape, _data); }

  // Flags, numbers, texts and vectors compare by content; everything else by identity.
  bool operator==(const Value& other) const;

 private:
  struct InstanceData {
    const Kind* kind;
    void* address;
  };
  union Data {
    Floats floats;
    bool flag;
    double number;
    std::string_view text;
    ObjectId object;
    InstanceData instance;
  };

  Value(Shape shape, Data data, std::shared_ptr<void> owner = nullptr)
      : _shape(shape), _data(data), _owner(std::move(owner)) {}
  void* GetInstanceBase(const Kind& kind) const;

  Shape _shape = Shape::Nil;
  Data _data{.floats = {}};
  std::shared_ptr<void> _owner;
};

}  // namespace lantern
