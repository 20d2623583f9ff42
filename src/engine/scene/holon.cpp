/*
 * Builds scene objects, adds components to them, keeps their activity in step with the hierarchy
 * and takes them apart again. The factories go through Make, which attaches a transform, links it
 * and settles the activity. Activity flows downward: RefreshActivity writes the flag over a
 * subtree, then lets the affected components catch up. The transform holds place 0 in the list of
 * components, and the notification and activity passes start behind it. Find and Roots read a
 * shared list of roots, which objects enter and leave through SetRoot.
 */
#include "engine/scene/holon.h"

#include <algorithm>

#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {
namespace {

// Never freed, because a static Ref may destroy its template at exit.
std::vector<Holon*>& RootList() {
  static auto& roots = *new std::vector<Holon*>;
  return roots;
}

const Kind& kHolonKind =
    Describe<Holon, Object>("Holon")
        .ReadOnly("transform", &Holon::GetTransform)
        .Derived("active", &Holon::IsActive, &Holon::SetActive)
        .ReadOnly("activeInTree", &Holon::IsActiveInTree)
        .Derived("tag", &Holon::GetTag, &Holon::SetTag)
        .Derived("layer", &Holon::GetLayer, &Holon::SetLayer)
        .Method("SetActive", &Holon::SetActive)
        .Method("GetComponent", [](Holon& self, std::string_view kind) { return self.GetComponent(kind); })
        .Method("GetComponent", [](Holon& self, Kind& kind) { return self.GetComponent(kind); });

}  // namespace

Holon* Holon::Create(std::string name, Transform* parent) {
  return Make(std::move(name), KindOf<Transform>(), parent, false);
}

Holon* Holon::CreateRect(std::string name, Transform* parent) {
  return Make(std::move(name), KindOf<RectTransform>(), parent, false);
}

Ref<Holon> Holon::CreateTemplate(std::string name) {
  return Make(std::move(name), KindOf<Transform>(), nullptr, true);
}

Holon* Holon::Make(std::string name, const Kind& transformKind, Transform* parent, bool outsideScene,
                   size_t componentCount) {
  Holon* holon = New<Holon>(std::move(name));
  // Set before Link, because linking without a parent calls SetRoot, which reads this flag to
  // decide whether the object is listed.
  holon->_outsideScene = outsideScene;
  holon->_components.reserve(componentCount);
  holon->_transform = static_cast<Transform*>(holon->Attach(transformKind));
  // Dismantle works on a copy of the children, so one linked to a dying parent could be left
  // behind. The new object becomes a root instead.
  if (parent && parent->GetHolon()->IsBeingDestroyed()) parent = nullptr;
  holon->_transform->Link(parent);
  holon->RefreshActivity();
  if (parent) parent->GetHolon()->Notify(&Component::OnChildrenChanged);
  return holon;
}

Holon* Holon::Find(std::string_view path) {
  Transform* found = nullptr;
  for (Holon* root : RootList()) {
    root->Walk([&](Holon& holon) {
      if (!found) found = holon._transform->MatchPath(path);
      // False only keeps Walk out of this object's children. Siblings are still visited, so the
      // test of `found` is what preserves the first match.
      return !found;
    });
  }
  return found ? found->GetHolon() : nullptr;
}

std::span<Holon* const> Holon::Roots() { return RootList(); }

void Holon::SetRoot(bool isRoot) {
  if (_outsideScene) return;
  std::vector<Holon*>& roots = RootList();
  if (isRoot) {
    roots.push_back(this);
  } else if (const auto found = std::find(roots.rbegin(), roots.rend(), this); found != roots.rend()) {
    // The base of a reverse iterator lies one past its element, hence the step. For the last of
    // three roots, found.base() is the end, and the base after the step is index 2.
    roots.erase(std::next(found).base());
  }
}

void Holon::SetActive(bool active) {
  if (std::exchange(_active, active) == active) return;
  // The parent hears of the object's own flag, even if an inactive ancestor keeps the activity in
  // the tree as it was.
  if (Transform* parent = _transform->GetParent()) parent->GetHolon()->Notify(&Component::OnChildChanged);
  RefreshActivity();
}

void Holon::RefreshActivity() {
  const Transform* parent = _transform->GetParent();
  // A child takes its parent's state; a root counts as active unless it is outside the scene. That
  // alone keeps everything under a template inactive.
  const bool active =
      _active && !IsBeingDestroyed() && (parent ? parent->GetHolon()->_activeInTree : !_outsideScene);
  if (active == _activeInTree) return;

  // Every flag is settled before the first callback runs. Nested calls stack their share on top of the same
  // list.
  static auto& affected = *new std::vector<Component*>;
  const size_t first = affected.size();
  Walk([&](Holon& holon) {
    // This object is entered even when its own flag is off, since it may have to be turned off. A
    // descendant that is off stays inactive whatever happens above it, so its branch is skipped.
    if (&holon != this && (!holon._active || holon.IsBeingDestroyed())) return false;
    holon._activeInTree = active;
    affected.insert(affected.end(), holon._components.begin() + 1, holon._components.end());
    return true;
  });
  // By index, because a nested call may grow the list and move its storage. The flag is read again
  // for each component, since an earlier callback may have changed it.
  for (size_t i = first; i < affected.size(); ++i) {
    Component* component = affected[i];
    if (!component->_holon->_activeInTree) StopTasklets(*component);
    component->SyncState();
  }
  affected.resize(first);
}

Component* Holon::AddComponent(const Kind& kind) {
  if (IsBeingDestroyed()) throw Error("cannot add a {} to the destroyed object {}", kind.name, _name);
  if (kind.IsA(KindOf<Transform>())) {
    // A transform whose kind already covers the request is returned as it is; only a plain one
    // asked to be a RectTransform is replaced.
    if (!_transform->GetKind().IsA(kind)) UpgradeTransform();
    return _transform;
  }
  if (!kind.IsA(KindOf<Component>()) || !kind.create)
    throw Error("{} is no component that can be added", kind.name);
  // Requirements of the base kinds count too. They are added first, recursively, so that the
  // component finds them when its own callbacks run.
  for (const Kind* at = &kind; at; at = at->base) {
    for (const Kind* needed : at->requirements) {
      if (!GetComponent(*needed)) AddComponent(*needed);
    }
  }
  Component* component = Attach(kind);
  component->SyncState();
  return component;
}

// Leaves out SyncState, so the caller decides when the component starts. TreeCloner needs this to
// copy the properties first.
Component* Holon::Attach(const Kind& kind) {
  auto* component = static_cast<Component*>(kind.create().GetObject());
  component->_holon = this;
  _components.push_back(component);
  return component;
}

void Holon::UpgradeTransform() {
  Transform* plain = _transform;
  _transform = static_cast<Transform*>(Attach(KindOf<RectTransform>()));
  // Attach put the new transform at the end, but place 0 is reserved for it: [plain, A, rect]
  // becomes [plain, A] and then [rect, A].
  _components.pop_back();
  _components.front() = _transform;
  _transform->TakePlaceOf(*plain);
  ++_layoutChanges;
}

Component* Holon::GetComponent(const Kind& kind) const {
  for (Component* component : _components) {
    if (component->GetKind().IsA(kind)) return component;
  }
  return nullptr;
}

Component* Holon::GetComponent(std::string_view kindName) const {
  const Kind* kind = Kind::Find(kindName);
  return kind ? GetComponent(*kind) : nullptr;
}

void Holon::Notify(void (Component::*callback)()) {
  // The size is read anew each round, so a component that a callback adds is reached as well.
  for (size_t i = 1; i < _components.size(); ++i) RunGuarded([&] { (_components[i]->*callback)(); });
}

void Holon::Dismantle() {
  // An object under destruction counts as inactive, so the subtree is switched off while it is
  // still whole.
  RefreshActivity();

  // Every component hears of the end while its neighbours and the children are still there.
  const std::vector<Component*> components(_components.begin() + 1, _components.end());
  for (Component* component : components) {
    component->SyncState();
    component->NotifyDestroy();
  }
  // The last child first, so that each leaves from the end of the list.
  const std::span<Transform* const> live = _transform->Children();
  const std::vector<Transform*> children(live.begin(), live.end());
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // A callback may have moved the child elsewhere since the list was copied; then it survives.
    if ((*child)->GetParent() == _transform) DestroyNow((*child)->GetHolon());
  }
  for (Component* component : components) DestroyNow(component);

  // Read before Unlink, which clears it.
  Transform* parent = _transform->GetParent();
  _transform->Unlink();
  _transform->Retire();
  Retire();
  if (parent && !parent->GetHolon()->IsBeingDestroyed())
    parent->GetHolon()->Notify(&Component::OnChildrenChanged);
}

void Holon::OnLastRefDropped() {
  if (_outsideScene && !_transform->GetParent()) DestroyNow(this);
}

}  // namespace lantern
