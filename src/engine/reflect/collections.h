// Lists and maps as a Value carries them. Derive from these to give scripts a live view of a container.
#pragma once

#include <vector>

#include "engine/reflect/value.h"

namespace lantern {

// Callers check indices against Count. The edits are errors unless they are overridden.
class Sequence {
 public:
  virtual ~Sequence() = default;

  virtual const Type& GetElementType() const = 0;
  virtual size_t Count() const = 0;
  virtual Value At(size_t index) const = 0;
  virtual void Set(size_t index, const Value& element);
  virtual void Add(const Value& element);
  virtual void RemoveAt(size_t index);
  // What makes two views of one container the same script value.
  virtual const void* GetIdentity() const { return this; }
};

class Dictionary {
 public:
  virtual ~Dictionary() = default;

  // Shape::Map, with its key and element.
  virtual const Type& GetType() const = 0;
  virtual size_t Count() const = 0;
  virtual std::vector<Value> Keys() const = 0;
  // Nil when the key is absent.
  virtual Value Find(const Value& key) const = 0;
  // Nil removes the key. An error unless it is overridden.
  virtual void Set(const Value& key, const Value& element);
  virtual const void* GetIdentity() const { return this; }
};

// A list, tuple or map that owns its values.
Value MakeList(const Type& elementType, std::vector<Value> elements);
Value MakeTuple(std::vector<Value> elements);
Value MakeMap(const Type& mapType, std::vector<std::pair<Value, Value>> entries);

}  // namespace lantern
