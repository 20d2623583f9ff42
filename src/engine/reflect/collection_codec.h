// The codecs of vectors and maps. Include codec.h, which ends with this file.
#pragma once

#include "engine/reflect/codec.h"

namespace lantern {

// Carries vectors and maps in and out of Value. Packing a shared container wraps it in a view that
// holds the same pointer, so edits made through the view reach the host's container; packing a
// plain one first moves it into a new shared container and then takes the same route. Unpacking a
// plain container reads through Sequence or Dictionary and converts element by element, whatever
// class lies behind the interface.
template <class T>
class VectorSequence final : public Sequence {
 public:
  explicit VectorSequence(std::shared_ptr<std::vector<T>> items) : items(std::move(items)) {}

  const Type& GetElementType() const override { return TypeOf<T>(); }
  size_t Count() const override { return items->size(); }
  // The cast copies the element, which also turns the proxy of a std::vector<bool> into a real
  // bool before it is packed.
  Value At(size_t index) const override { return Pack(T((*items)[index])); }
  void Set(size_t index, const Value& element) override { (*items)[index] = Unpack<T>(element); }
  void Add(const Value& element) override { items->push_back(Unpack<T>(element)); }
  void RemoveAt(size_t index) override { items->erase(items->begin() + index); }
  // Pack makes a new view on each call, so the vector's address, not the view's, is what two views
  // share.
  const void* GetIdentity() const override { return items.get(); }

  const std::shared_ptr<std::vector<T>> items;
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr Type kType{.shape = Shape::List, .element = &TypeOf<T>()};

  static Value Pack(std::vector<T> items) {
    return lantern::Pack(std::make_shared<std::vector<T>>(std::move(items)));
  }
  // A value that is not a list gives an empty vector.
  static std::vector<T> Unpack(const Value& value) {
    std::vector<T> items;
    if (const Sequence* list = value.GetList()) {
      items.reserve(list->Count());
      for (size_t i = 0; i < list->Count(); ++i) items.push_back(lantern::Unpack<T>(list->At(i)));
    }
    return items;
  }
};

// A host list comes back as the same vector; a script's table becomes a new one.
template <class T>
struct Codec<std::shared_ptr<std::vector<T>>> {
  static constexpr Type kType = Codec<std::vector<T>>::kType;

  static Value Pack(std::shared_ptr<std::vector<T>> items) {
    if (!items) return {};
    return Value::Of(std::shared_ptr<Sequence>(std::make_shared<VectorSequence<T>>(std::move(items))));
  }
  static std::shared_ptr<std::vector<T>> Unpack(const Value& value) {
    // Tested first, since the last line would turn nil into an empty vector.
    if (value.IsNil()) return nullptr;
    // The cast succeeds only for the same T. A view of a vector of int, asked for as a vector of
    // float, is converted into a new vector instead.
    if (const auto* live = dynamic_cast<VectorSequence<T>*>(value.GetList())) return live->items;
    return std::make_shared<std::vector<T>>(lantern::Unpack<std::vector<T>>(value));
  }
};

template <MapLike Map>
class MapDictionary final : public Dictionary {
 public:
  using Key = typename Map::key_type;
  using Element = typename Map::mapped_type;

  explicit MapDictionary(std::shared_ptr<Map> map) : _map(std::move(map)) {}

  const Type& GetType() const override { return TypeOf<Map>(); }
  size_t Count() const override { return _map->size(); }
  std::vector<Value> Keys() const override {
    std::vector<Value> keys;
    // The keys are copied, so a caller may change the map while it walks the result.
    for (const auto& entry : *_map) keys.push_back(Pack(Key(entry.first)));
    return keys;
  }
  Value Find(const Value& key) const override {
    const auto found = _map->find(Unpack<Key>(key));
    return found == _map->end() ? Value() : Pack(Element(found->second));
  }
  void Set(const Value& key, const Value& element) override {
    if (element.IsNil()) {
      _map->erase(Unpack<Key>(key));
    } else {
      _map->insert_or_assign(Unpack<Key>(key), Unpack<Element>(element));
    }
  }
  const void* GetIdentity() const override { return _map.get(); }

 private:
  std::shared_ptr<Map> _map;
};

template <MapLike Map>
struct Codec<Map> {
  using Key = typename Map::key_type;
  using Element = typename Map::mapped_type;
  static constexpr Type kType{.shape = Shape::Map, .element = &TypeOf<Element>(), .key = &TypeOf<Key>()};

  static Value Pack(Map map) { return lantern::Pack(std::make_shared<Map>(std::move(map))); }
  static Map Unpack(const Value& value) {
    Map map;
    if (const Dictionary* source = value.GetMap()) {
      // Asks in the order of Keys, which ValueMap::Find answers fastest. If two keys unpack to the
      // same Key, emplace keeps the first.
      for (const Value& key : source->Keys()) {
        map.emplace(lantern::Unpack<Key>(key), lantern::Unpack<Element>(source->Find(key)));
      }
    }
    return map;
  }
};

template <MapLike Map>
struct Codec<std::shared_ptr<Map>> {
  static constexpr Type kType = Codec<Map>::kType;

  static Value Pack(std::shared_ptr<Map> map) {
    if (!map) return {};
    return Value::Of(std::shared_ptr<Dictionary>(std::make_shared<MapDictionary<Map>>(std::move(map))));
  }
  // Unlike the vector codec, this copies even a live view, so changes to the result do not reach
  // the map that was packed.
  static std::shared_ptr<Map> Unpack(const Value& value) {
    return value.IsNil() ? nullptr : std::make_shared<Map>(lantern::Unpack<Map>(value));
  }
};

// A live view of the owner's own making.
template <>
struct Codec<std::shared_ptr<Sequence>> {
  // The element type is Value because a view's own type is known only at run time, through
  // GetElementType.
  static constexpr Type kType{.shape = Shape::List, .element = &TypeOf<Value>()};
  static Value Pack(std::shared_ptr<Sequence> list) { return Value::Of(std::move(list)); }
};

template <>
struct Codec<std::shared_ptr<Dictionary>> {
  static constexpr Type kType{.shape = Shape::Map, .element = &TypeOf<Value>(), .key = &TypeOf<Value>()};
  static Value Pack(std::shared_ptr<Dictionary> map) { return Value::Of(std::move(map)); }
};

}  // namespace lantern
