/*
 * Drives the life cycle of components. SyncState compares the flags with what has been delivered
 * and calls OnCreate, OnEnable or OnDisable; a component that begins to run is handed to
 * ComponentScheduler, whose two frame hooks call OnStart and then the frame callbacks. Flags
 * change before the callback they stand for, so that a callback may switch components on or off
 * again.
 */
#include "engine/scene/component.h"

#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/frame.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {

// Keeps the components that wait for OnStart or want frames. The lists are walked by index, since callbacks
// add to them, and a component that has stopped is only dropped at the next walk.
class ComponentScheduler {
 public:
  static void Add(Component& component) {
    const Kind& kind = component.GetKind();
    // Such a kind needs no turn in `_starting`, and Tick lets only started components through.
    if (!kind.starts) component._started = true;
    if (!component._started) _starting.emplace_back(&component);
    // One entry serves both ticks, and `_scheduled` prevents a second when a component stops and
    // runs again before the next DropStopped.
    if ((kind.ticks || kind.ticksLate) && !std::exchange(component._scheduled, true)) {
      _ticking.emplace_back(&component);
    }
  }

  static void Update() {
    DropStopped();
    Tick(&Kind::ticks, &Component::OnFrame);
  }
  static void LateUpdate() { Tick(&Kind::ticksLate, &Component::OnLateFrame); }

 private:
  static void Start() {
    // The size is read anew, so components added by an OnStart get theirs in this same pass.
    for (size_t i = 0; i < _starting.size(); ++i) {
      Component* component = _starting[i].Get();
      // The exchange comes last: a component that stopped while waiting stays unstarted and is
      // queued again when it next runs. One listed twice is started once.
      if (!component || !component->_running || std::exchange(component->_started, true)) continue;
      RunGuarded([&] { component->OnStart(); });
    }
    _starting.clear();
  }

  static void Tick(bool Kind::*wanted, void (Component::*callback)()) {
    Start();
    // The count is fixed, so components added by a callback wait for the next walk, whose Start
    // comes before their first frame.
    for (size_t i = 0, count = _ticking.size(); i < count; ++i) {
      Component* component = _ticking[i].Get();
      if (!component || !component->_running || !component->_started || !(component->GetKind().*wanted))
        continue;
      RunGuarded([&] { (component->*callback)(); });
    }
  }

  static void DropStopped() {
    std::erase_if(_ticking, [](const Handle<Component>& component) {
      // Clears the flag of a component about to be dropped, so that Add lists it again.
      if (component) component->_scheduled = component->_running;
      return !component || !component->_running;
    });
  }

  static inline std::vector<Handle<Component>> _starting;
  static inline std::vector<Handle<Component>> _ticking;
};

namespace {

const FrameHook kUpdate(FramePhase::Update, &ComponentScheduler::Update);
const FrameHook kLateUpdate(FramePhase::LateUpdate, &ComponentScheduler::LateUpdate);

const Kind& kComponentKind =
    Describe<Component, Object>("Component")
        .Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
        .ReadOnly("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .ReadOnly("holon", &Component::GetHolon)
        .ReadOnly("transform", &Component::GetTransform)
        .Derived(
            "tag", [](Component& self) -> const std::string& { return self.GetHolon()->GetTag(); },
            [](Component& self, std::string tag) { self.GetHolon()->SetTag(std::move(tag)); })
        .Method("GetComponent",
                [](Component& self, std::string_view kind) { return self.GetHolon()->GetComponent(kind); })
        .Method("GetComponent",
                [](Component& self, Kind& kind) { return self.GetHolon()->GetComponent(kind); });

}  // namespace

const std::string& Component::GetName() const { return _holon->GetName(); }

void Component::SetName(std::string name) { _holon->SetName(std::move(name)); }

void Component::SetEnabled(bool enabled) {
  if (std::exchange(_enabled, enabled) != enabled) SyncState();
}

void Component::SyncState() {
  if (!_created && _holon->IsActiveInTree() && !IsBeingDestroyed()) {
    // Set first, so that a nested SyncState does not create it twice.
    _created = true;
    RunGuarded([&] { OnCreate(); });
  }
  const bool shouldRun = _created && IsActiveAndEnabled();
  if (std::exchange(_running, shouldRun) == shouldRun) return;
  if (shouldRun) ComponentScheduler::Add(*this);
  RunGuarded([&] { shouldRun ? OnEnable() : OnDisable(); });
}

void Component::NotifyDestroy() {
  if (!std::exchange(_destroyNotified, true)) RunGuarded([&] { OnDestroy(); });
}

void Component::Dismantle() {
  // What SyncState delivers precedes OnDestroy, and both run while the holon still lists the
  // component.
  SyncState();
  NotifyDestroy();
  StopTasklets(*this);
  std::erase(_holon->_components, this);
  Retire();
}

}  // namespace lantern
