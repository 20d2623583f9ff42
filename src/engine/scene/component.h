// Behaviour and data attached to a scene object.
#pragma once

#include "engine/base/object.h"

namespace lantern {

class Holon;
class RectTransform;
class Transform;

// Every concrete component needs a description (describe.h) and a default constructor. Templates and clones
// write properties before OnCreate, so a setter must work on a component that has never been active.
class Component : public Object {
 public:
  const std::string& GetName() const override;
  void SetName(std::string name) override;

  // Never null, except inside the constructor.
  Holon* GetHolon() const { return _holon; }
  Transform* GetTransform() const;
  // Null on an object with a plain transform.
  RectTransform* GetRectTransform() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the tree.
  bool IsActiveAndEnabled() const;
  bool WasCreated() const { return _created; }

  // The life cycle, in order. An error in one of these is logged, and the caller goes on.
  virtual void OnCreate() {}  // at the object's first activation, enabled or not
  virtual void OnEnable() {}  // inside the call that activates or enables
  virtual void OnStart() {}   // once, before the first OnFrame
  virtual void OnFrame() {}   // only kinds that override these two cost anything per frame
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}  // also when a parent is hidden, and before OnDestroy
  virtual void OnDestroy() {}  // also when it was never created

  // Changes around the component. These reach it whether or not it is active.
  virtual void OnBeforeParentChanged() {}  // of this object or of an ancestor
  virtual void OnParentChanged() {}
  virtual void OnChildrenChanged() {}  // one was added, removed or moved
  virtual void OnChildChanged() {}     // one was switched on or off, or its rectangle changed
  virtual void OnRectChanged() {}      // the rectangle's size or pivot

 protected:
  void Dismantle() override;

 private:
  friend class ComponentScheduler;
  friend class Holon;

  // Delivers the callbacks that the present flags call for. Callbacks may change the flags again.
  void SyncState();
  void NotifyDestroy();

  Holon* _holon = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _running = false;  // between OnEnable and OnDisable
  bool _started = false;
  bool _scheduled = false;
  bool _destroyNotified = false;
};

}  // namespace lantern
