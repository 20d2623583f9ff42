// Checked references to engine objects: they read as null once their target is destroyed.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

#include "engine/base/error.h"

namespace lantern {

class Object;

// A place in the table of live objects, and which of that place's occupants is meant.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

// The table behind every handle. Slot 0 stays empty, so a default id is null. Main thread only.
class ObjectTable {
 public:
  static Object* Find(ObjectId id) {
    const Slot& slot = _slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static size_t LiveCount();
  // Asks for the slot ahead of a Find, for passes over many objects.
  static void Prefetch(ObjectId id) { __builtin_prefetch(&_slots[id.slot]); }
  // Frees the memory of the objects destroyed since the last call. The frame loop does this between frames.
  static void Collect();

 private:
  friend class Object;
  template <class>
  friend class Ref;

  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t holders = 0;
  };

  struct Storage;

  static Storage& GetStorage();
  static ObjectId Add(Object& object);
  static void Remove(ObjectId id);
  static void Retain(ObjectId id);
  static void Release(ObjectId id);

  static Slot _nullSlot;  // the whole table until the first object is made
  static Slot* _slots;
};

// Refers to an object without keeping it. `->` and `*` throw on null, which a script sees as an error.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : _id(object ? object->GetId() : ObjectId()) {}
  template <class Derived>
  requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>) Handle(const Handle<Derived>& other)
      : _id(other.GetId()) {}

  T* Get() const { return static_cast<T*>(ObjectTable::Find(_id)); }
  T& operator*() const { return Require(Get()); }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return ObjectTable::Find(_id) != nullptr; }
  ObjectId GetId() const { return _id; }

  // Handles whose targets are gone are equal to each other and to null.
  bool operator==(const Handle& other) const {
    return ObjectTable::Find(_id) == ObjectTable::Find(other._id);
  }

 private:
  ObjectId _id;
};

// A handle that also keeps an asset loaded: an asset goes when its last Ref does, or when it is destroyed
// outright.
template <class T>
class Ref : public Handle<T> {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : Ref(Handle<T>(object)) {}
  template <class Derived>
  requires std::convertible_to<Handle<Derived>, Handle<T>> Ref(const Handle<Derived>& other)
      : Handle<T>(other) {
    ObjectTable::Retain(this->GetId());
  }
  Ref(const Ref& other) : Handle<T>(other) { ObjectTable::Retain(this->GetId()); }
  Ref(Ref&& other) noexcept : Handle<T>(std::exchange<Handle<T>>(other, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap<Handle<T>>(*this, other);
    return *this;
  }
  ~Ref() { ObjectTable::Release(this->GetId()); }
};

}  // namespace lantern
