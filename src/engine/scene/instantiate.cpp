/*
 * Clones a subtree in two passes. The first creates every object and component and notes each pair
 * of original and copy; the second copies the stored properties and redirects references through
 * an index of those pairs. The index is filled between the passes, so a property may refer to any
 * element of the tree, whatever their order. The clone joins the scene only after both passes, and
 * the refresh of its activity comes last.
 */
#include "engine/scene/instantiate.h"

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/content_limits.h"
#include "engine/base/error.h"
#include "engine/reflect/collections.h"

namespace lantern {
namespace {

using Copy = std::pair<const Object*, Object*>;

// Finds the copy of an original by its address: open addressing in a table that is filled once and at most
// half full. Unlike sorting the pairs, it costs the same for each object however large the tree.
class CopyIndex {
 public:
  void Fill(std::span<const Copy> copies) {
    // A power of two, as the mask in Locate requires. Three pairs ask for 6 slots and get 8; the
    // free ones guarantee that probing ends.
    _slots.assign(std::bit_ceil(2 * copies.size()), Copy());
    // Keeps as many top bits of the product as a slot number needs: 8 slots have 60 leading zeros
    // in 64 bits, and a shift of 61 leaves 3 bits, 0 to 7.
    _shift = std::countl_zero(_slots.size()) + 1;
    for (const Copy& copy : copies) _slots[Locate(copy.first)] = copy;
  }

  // Null for an object outside the original.
  Object* Find(const Object* original) const { return _slots[Locate(original)].second; }

 private:
  // Gives the slot that holds the original, or the free slot where it would go, so Fill and Find
  // can share it. Probing wraps from the last slot to the first.
  size_t Locate(const Object* original) const {
    // Fibonacci hashing spreads the addresses, whose low bits are all alike.
    size_t slot = (reinterpret_cast<uintptr_t>(original) * 0x9E3779B97F4A7C15u) >> _shift;
    while (_slots[slot].first && _slots[slot].first != original) slot = (slot + 1) & (_slots.size() - 1);
    return slot;
  }

  std::vector<Copy> _slots;
  int _shift = 0;
};

}  // namespace

// Builds the copy outside the scene: first every object and component, then their properties.
class TreeCloner {
 public:
  Holon* Clone(Holon& original, Transform* parent, std::optional<bool> active) {
    // Without a parent the copy is made outside the scene, so it is neither listed as a root nor
    // active while its properties are incomplete.
    Holon* clone = CopyStructure(original, nullptr);
    _index.Fill(_copies);
    try {
      for (const auto& [from, to] : _components)
        CopyProperties(from->GetKind(), Value::Of(from), Value::Of(to));
    } catch (const std::exception&) {
      // Nobody else holds the unfinished clone yet, so it has to go before the error travels on.
      DestroyNow(clone);
      throw;
    }
    clone->_name += "(Clone)";
    clone->_active = active.value_or(clone->_active);
    // SetRoot ignores objects outside the scene, so the flag falls first. The clone is listed as a
    // root even if a parent follows: SetParent takes it off again, or leaves it there when it
    // refuses.
    clone->_outsideScene = false;
    clone->SetRoot(true);
    if (parent) clone->_transform->SetParent(parent, false);
    // Needed for a clone that stays a root. After a successful SetParent the activity is already
    // settled and this returns early.
    clone->RefreshActivity();
    return clone;
  }

 private:
  Holon* CopyStructure(Holon& original, Transform* parent) {
    Holon* copy = Holon::Make(original._name, original._transform->GetKind(), parent, !parent,
                              original._components.size());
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
        Object* copy = _index.Find(value.GetObject());
        // References to anything outside the original stay as they are, shared by both.
        return copy ? Value::Of(copy) : value;
      }
      case Shape::Instance: return RemapRecord(value);
      case Shape::List: return RemapList(*value.GetList());
      case Shape::Map: return RemapMap(*value.GetMap());
      default: return value;
    }
  }

  Value RemapRecord(const Value& record) {
    const Kind& kind = *record.GetInstanceKind();
    // A record whose kind cannot be copied is shared. Otherwise its stored properties are remapped
    // as well, so that references nested in it lead into the clone.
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
    // Keys are remapped too: an entry keyed by a child of the original ends up keyed by that
    // child's copy.
    for (const Value& key : map.Keys()) entries.emplace_back(Remap(key), Remap(map.Find(key)));
    return MakeMap(map.GetType(), std::move(entries));
  }

  std::vector<Copy> _copies;
  CopyIndex _index;
  std::vector<std::pair<Component*, Component*>> _components;
};

Holon* Instantiate(Holon& original, Transform* parent, std::optional<bool> active) {
  // The deepest copy lands at this sum: under a parent at depth 2, an original of height 3 reaches
  // 2 + 1 + 3 = 6. Tested before anything is created.
  if (parent && parent->GetDepth() + 1 + original.GetTransform()->GetHeight() > Transform::kDeepest) {
    ContentLimits::Report(fmt::format("A hierarchy nests at most {} levels deep", Transform::kDeepest));
    throw Error("cannot copy {} there: the hierarchy would nest too deep", original.GetName());
  }
  return TreeCloner().Clone(original, parent, active);
}

}  // namespace lantern
