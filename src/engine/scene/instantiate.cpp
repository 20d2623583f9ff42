#include "engine/scene/instantiate.h"

#include <algorithm>
#include <vector>

#include "engine/reflect/collections.h"

namespace lantern {

// Builds the copy outside the scene: first every object and component, then their properties.
class TreeCloner {
 public:
  Holon* Clone(Holon& original, Transform* parent, std::optional<bool> active) {
    // Sized once, so that a large tree is not copied on the way.
    const size_t components = CountComponents(original);
    _components.reserve(components);
    _copies.reserve(2 * components);
    Holon* clone = CopyStructure(original, nullptr);
    // A sorted list finds the copies as fast as a hash table, without an allocation for each entry.
    std::ranges::sort(_copies, {}, &Copy::first);
    try {
      for (const auto& [from, to] : _components)
        CopyProperties(from->GetKind(), Value::Of(from), Value::Of(to));
    } catch (const std::exception&) {
      DestroyNow(clone);
      throw;
    }
    clone->_name += "(Clone)";
    clone->_active = active.value_or(clone->_active);
    clone->_outsideScene = false;
    clone->SetRoot(true);
    if (parent) clone->_transform->SetParent(parent, false);
    clone->RefreshActivity();
    return clone;
  }

 private:
  static size_t CountComponents(const Holon& holon) {
    size_t count = holon._components.size();
    for (const Transform* child : holon._transform->Children()) count += CountComponents(*child->GetHolon());
    return count;
  }

  Holon* CopyStructure(Holon& original, Transform* parent) {
    Holon* copy = Holon::Make(original._name, original._transform->GetKind(), parent, !parent);
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_active = original._active;
    _copies.emplace_back(&original, copy);
    for (Component* component : original._components) {
      Component* twin =
          component == original._transform ? copy->_transform : copy->Attach(component->GetKind());
      _copies.emplace_back(component, twin);
      _components.emplace_back(component, twin);
    }
    for (Transform* child : original._transform->Children())
      CopyStructure(*child->GetHolon(), copy->_transform);
    return copy;
  }

  void CopyProperties(const Kind& kind, const Value& from, const Value& to) {
    for (const Property* property : kind.AllProperties()) {
      if (!property->stored) continue;
      // A script's functions stay with the element that they were given to.
      if (property->GetType().shape != Shape::Function) property->Set(to, Remap(property->Get(from)));
    }
  }

  Value Remap(Value value) {
    switch (value.GetShape()) {
      case Shape::Object: {
        const Object* original = value.GetObject();
        const auto copy = std::ranges::lower_bound(_copies, original, {}, &Copy::first);
        return copy == _copies.end() || copy->first != original ? value : Value::Of(copy->second);
      }
      case Shape::Instance: return RemapRecord(value);
      case Shape::List: return RemapList(*value.GetList());
      case Shape::Map: return RemapMap(*value.GetMap());
      default: return value;
    }
  }

  Value RemapRecord(const Value& record) {
    const Kind& kind = *record.GetInstanceKind();
    if (!kind.copy) return record;
    const Value copy = kind.copy(record);
    CopyProperties(kind, record, copy);
    return copy;
  }

  Value RemapList(const Sequence& list) {
    std::vector<Value> elements;
    for (size_t i = 0; i < list.Count(); ++i) elements.push_back(Remap(list.At(i)));
    return MakeList(list.GetElementType(), std::move(elements));
  }

  Value RemapMap(const Dictionary& map) {
    std::vector<std::pair<Value, Value>> entries;
    for (const Value& key : map.Keys()) entries.emplace_back(Remap(key), Remap(map.Find(key)));
    return MakeMap(map.GetType(), std::move(entries));
  }

  using Copy = std::pair<const Object*, Object*>;
  std::vector<Copy> _copies;
  std::vector<std::pair<Component*, Component*>> _components;
};

Holon* Instantiate(Holon& original, Transform* parent, std::optional<bool> active) {
  return TreeCloner().Clone(original, parent, active);
}

}  // namespace lantern
