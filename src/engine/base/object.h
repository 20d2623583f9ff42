// The base of everything that handles refer to: scene objects, components and assets.
#pragma once

#include <new>
#include <string>

#include "engine/base/block_pools.h"
#include "engine/base/handle.h"
#include "engine/reflect/kind.h"

namespace lantern {

// Destroying an object nulls its handles at once, but its memory stays until the frame is over. A plain
// pointer is therefore safe for the length of a call, whatever a callback does meanwhile. Keep a Handle or a
// Ref for longer.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Objects of a size share pools, so that those that a pass visits in turn lie close together. Those with
  // an alignment of their own come from the C library.
  static void* operator new(size_t size) { return BlockPools::Allocate(size); }
  static void operator delete(void* block, size_t size) { BlockPools::Free(block, size); }
  static void* operator new(size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* block, std::align_val_t alignment) {
    ::operator delete(block, alignment);
  }

  virtual const std::string& GetName() const = 0;
  virtual void SetName(std::string name) = 0;

  const Kind& GetKind() const { return *_kind; }
  ObjectId GetId() const { return _id; }
  // Unique in the process, and rising in order of creation.
  int GetInstanceId() const { return _instanceId; }
  bool IsDestroyed() const { return ObjectTable::Find(_id) == nullptr; }
  // True from the moment its destruction begins.
  bool IsBeingDestroyed() const { return _dying; }

  // Stored for scripts; nothing acts on them.
  int GetHideFlags() const { return _hideFlags; }
  void SetHideFlags(int flags) { _hideFlags = flags; }

  // This object as a T, or null. T is a described kind or an interface.
  template <class T>
  T* As() {
    if constexpr (std::derived_from<T, Object>) {
      return _kind->IsA(KindOf<T>()) ? static_cast<T*>(this) : nullptr;
    } else {
      return dynamic_cast<T*>(this);
    }
  }

  // Makes an object that the table owns. Use Holon::Create, Holon::AddComponent or MakeAsset instead.
  template <class T, class... Args>
  static T* New(Args&&... args) {
    RequireDescribed(KindOf<T>());
    T* object = new T(std::forward<Args>(args)...);
    static_cast<Object*>(object)->Register(KindOf<T>());
    return object;
  }

 protected:
  Object() = default;

  // Tears the object down and calls Retire. Runs once.
  virtual void Dismantle() = 0;
  virtual void OnLastRefDropped() {}
  // Nulls every handle and queues the memory for release.
  void Retire() { ObjectTable::Remove(_id); }

 private:
  friend class ObjectTable;
  friend void DestroyNow(Object* object);

  static void RequireDescribed(const Kind& kind);
  void Register(const Kind& kind);

  const Kind* _kind = nullptr;
  ObjectId _id;
  int _instanceId = 0;
  int _hideFlags = 0;
  bool _dying = false;
};

// Both accept null and objects that are already gone.
void DestroyNow(Object* object);
// Destroys after `delay` seconds of game time; without one, once this frame's callbacks are done.
void Destroy(Object* object, float delay = 0);
// For the frame loop: carries out the Destroy calls that are due.
void DestroyQueued();

}  // namespace lantern
