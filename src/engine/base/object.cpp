/*
 * Gives new objects their id and carries out their destruction. Destroy only notes an object and a
 * due time; DestroyQueued later passes the due ones to DestroyNow, which starts the object's own
 * Dismantle.
 */
#include "engine/base/object.h"

#include <vector>

#include "engine/base/asset.h"
#include "engine/base/clock.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// Holds a Handle, so an object that is destroyed some other way before its time reads as null
// here.
struct Sentence {
  Handle<Object> object;
  double due;
};

std::vector<Sentence> sentences;

const Kind& kObjectKind = Describe<Object>("Object")
                              .Derived("name", &Object::GetName, &Object::SetName)
                              .Derived("hideFlags", &Object::GetHideFlags, &Object::SetHideFlags)
                              .Method("GetInstanceID", &Object::GetInstanceId);

const Kind& kAssetKind = Describe<Asset, Object>("Asset");

}  // namespace

void Object::RequireDescribed(const Kind& kind) {
  // An empty name marks a kind that was not described. New checks this before it constructs the
  // object.
  if (kind.name.empty()) throw Error("an engine object needs a description before it can be made");
}

void Object::Register(const Kind& kind) {
  static int lastInstanceId = 0;
  _kind = &kind;
  _id = ObjectTable::Add(*this);
  _instanceId = ++lastInstanceId;
}

void DestroyNow(Object* object) {
  if (!object || object->_dying) return;
  // Set before Dismantle, so that a callback which destroys the same object again returns at the
  // check above.
  object->_dying = true;
  object->Dismantle();
}

void Destroy(Object* object, float delay) {
  // A negative or NaN delay counts as zero.
  if (object) sentences.push_back({object, Clock::PreciseTime() + (delay > 0 ? delay : 0)});
}

void DestroyQueued() {
  // By index, since OnDestroy may queue more.
  for (size_t i = 0; i < sentences.size(); ++i) {
    if (Clock::HasReached(Clock::PreciseTime(), sentences[i].due)) DestroyNow(sentences[i].object.Get());
  }
  // Drops the entries whose object is gone, whoever destroyed it. Those not yet due stay for a
  // later call.
  std::erase_if(sentences, [](const Sentence& sentence) { return !sentence.object; });
}

}  // namespace lantern
