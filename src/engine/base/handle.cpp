/*
 * Hands out ids for objects and takes them back. Add fills a free slot, Remove empties it and
 * moves the object to the retired list, and Collect deletes what is on that list. An id is its
 * slot plus a generation, so an id from an earlier occupant no longer finds anything.
 */
#include "engine/base/handle.h"

#include <vector>

#include "engine/base/object.h"

namespace lantern {

struct ObjectTable::Storage {
  std::vector<Slot> slots{1};
  std::vector<uint32_t> freeSlots;
  std::vector<Object*> retired;
};

constinit ObjectTable::Slot ObjectTable::_nullSlot;
constinit ObjectTable::Slot* ObjectTable::_slots = &_nullSlot;

// Never freed, because static Refs are released in no particular order at exit.
ObjectTable::Storage& ObjectTable::GetStorage() {
  static Storage& storage = *new Storage;
  return storage;
}

// Slot 0 is never handed out, hence the 1.
size_t ObjectTable::LiveCount() { return GetStorage().slots.size() - GetStorage().freeSlots.size() - 1; }

ObjectId ObjectTable::Add(Object& object) {
  Storage& storage = GetStorage();
  if (storage.freeSlots.empty()) {
    storage.freeSlots.push_back(static_cast<uint32_t>(storage.slots.size()));
    storage.slots.emplace_back();
    // Growing may have moved the slots, and Find reads through this pointer.
    _slots = storage.slots.data();
  }
  const uint32_t index = storage.freeSlots.back();
  storage.freeSlots.pop_back();
  _slots[index].object = &object;
  return {index, _slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  Object* object = Find(id);
  if (!object) return;
  object->_dying = true;
  // The higher generation cuts off old ids: after {5, 2} is removed, slot 5 has generation 3 and
  // Find({5, 2}) gives null. The holder count starts again at zero, and a late Release of the old
  // id changes nothing.
  _slots[id.slot] = {.generation = id.generation + 1};
  GetStorage().freeSlots.push_back(id.slot);
  GetStorage().retired.push_back(object);
}

void ObjectTable::Retain(ObjectId id) {
  if (Find(id)) ++_slots[id.slot].holders;
}

void ObjectTable::Release(ObjectId id) {
  Object* object = Find(id);
  if (object && --_slots[id.slot].holders == 0) object->OnLastRefDropped();
}

void ObjectTable::Collect() {
  // A destructor may drop the last Ref to an asset, which then joins the list.
  std::vector<Object*>& retired = GetStorage().retired;
  // By index, with the size read anew each time, since the list may grow and move during the loop.
  for (size_t i = 0; i < retired.size(); ++i) delete retired[i];
  retired.clear();
}

}  // namespace lantern
