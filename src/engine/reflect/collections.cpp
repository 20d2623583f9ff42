/*
 * Implements lists, tuples and maps that own ready-made Values, plus the throwing defaults of the
 * edits. ValueList and ValueMap override none of those edits, so what MakeList, MakeTuple and
 * MakeMap return cannot be changed through the interface. Both classes keep a reference to the
 * type they are given, which must therefore outlive them.
 */
#include "engine/reflect/collections.h"

#include <algorithm>

namespace lantern {
namespace {

constexpr Type kAnyType{Shape::Any};

class ValueList final : public Sequence {
 public:
  ValueList(const Type& elementType, std::vector<Value> elements)
      : _elementType(elementType), _elements(std::move(elements)) {}

  const Type& GetElementType() const override { return _elementType; }
  size_t Count() const override { return _elements.size(); }
  Value At(size_t index) const override { return _elements[index]; }

 private:
  const Type& _elementType;
  std::vector<Value> _elements;
};

class ValueMap final : public Dictionary {
 public:
  ValueMap(const Type& type, std::vector<std::pair<Value, Value>> entries)
      : _type(type), _entries(std::move(entries)) {}

  const Type& GetType() const override { return _type; }
  size_t Count() const override { return _entries.size(); }

  std::vector<Value> Keys() const override {
    std::vector<Value> keys;
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
  }

  // Readers ask for the keys in order, so the search starts where the last one ended.
  Value Find(const Value& key) const override {
    // With keys a, b and c, finding a and then b takes one try each; finding a again tries c, then
    // a. A miss ends after one full round, and an empty map never reaches the modulo.
    for (size_t tried = 0; tried < _entries.size(); ++tried) {
      const auto& entry = _entries[_cursor++ % _entries.size()];
      if (entry.first == key) return entry.second;
    }
    return {};
  }

 private:
  const Type& _type;
  std::vector<std::pair<Value, Value>> _entries;
  mutable size_t _cursor = 0;
};

[[noreturn]] void ThrowReadOnly() { throw Error("the collection is read-only"); }

}  // namespace

void Sequence::Set(size_t, const Value&) { ThrowReadOnly(); }
void Sequence::Add(const Value&) { ThrowReadOnly(); }
void Sequence::RemoveAt(size_t) { ThrowReadOnly(); }
void Dictionary::Set(const Value&, const Value&) { ThrowReadOnly(); }

Value MakeList(const Type& elementType, std::vector<Value> elements) {
  return Value::Of(std::make_shared<ValueList>(elementType, std::move(elements)), Shape::List);
}

Value MakeTuple(std::vector<Value> elements) {
  // ValueList serves both shapes, so the shape is passed along. Tuple elements may differ in type,
  // hence kAnyType.
  return Value::Of(std::make_shared<ValueList>(kAnyType, std::move(elements)), Shape::Tuple);
}

Value MakeMap(const Type& mapType, std::vector<std::pair<Value, Value>> entries) {
  return Value::Of(std::shared_ptr<Dictionary>(std::make_shared<ValueMap>(mapType, std::move(entries))));
}

}  // namespace lantern
