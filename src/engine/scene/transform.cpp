// The hierarchy side of a transform. Its place in space is in transform_space.cpp.
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/base/content_limits.h"
#include "engine/base/engine_log.h"
#include "engine/math/scalar.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/sibling_order.h"

namespace lantern {
namespace {

uint64_t siblingOrderVersion = 0;

// Collects the objects before calling any of them, because callbacks may change the hierarchy and
// Walk does not allow that. Objects with nothing but a transform have no one to tell.
void NotifyTree(Holon& root, void (Component::*callback)()) {
  std::vector<Holon*> tree;
  root.Walk([&](Holon& holon) {
    if (holon.Components().size() > 1) tree.push_back(&holon);
    return true;
  });
  for (Holon* holon : tree) holon->Notify(callback);
}

bool MayAdopt(const Transform* parent, const Transform& child) {
  const char* objection = nullptr;
  if (child.GetHolon()->IsBeingDestroyed() || (parent && parent->GetHolon()->IsBeingDestroyed())) {
    objection = "one of them is being destroyed";
  } else if (parent && parent->IsChildOf(&child)) {
    objection = "that would make a cycle";
  } else if (parent && parent->GetDepth() + 1 + child.GetHeight() > Transform::kDeepest) {
    objection = "the hierarchy would nest too deep";
    ContentLimits::Report(fmt::format("A hierarchy nests at most {} levels deep", Transform::kDeepest));
  }
  if (objection) EngineLog::Error(fmt::format("cannot give {} this parent: {}", child.GetName(), objection));
  return !objection;
}

}  // namespace

RectTransform* Transform::AsRect() {
  // Comparing for the exact kind is enough, because RectTransform is final.
  return &GetKind() == &KindOf<RectTransform>() ? static_cast<RectTransform*>(this) : nullptr;
}

bool Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
  if (parent == _parent) return true;
  if (!MayAdopt(parent, *this)) return false;
  Holon& holon = *GetHolon();
  NotifyTree(holon, &Component::OnBeforeParentChanged);
  // Checked again, since the callbacks may have destroyed either object or rearranged the
  // hierarchy.
  if (!MayAdopt(parent, *this)) return false;

  // Taken while the former parent is still linked, because the placement in the world depends on
  // it.
  const Matrix4x4 world = GetLocalToWorld();
  const Quaternion rotation = GetRotation();
  Transform* formerParent = _parent;
  Unlink();
  Link(parent);
  if (keepWorldPlacement) Place(world, rotation);

  NotifyTree(holon, &Component::OnParentChanged);
  holon.RefreshActivity();
  for (Transform* affected : {formerParent, parent}) {
    if (affected) affected->GetHolon()->Notify(&Component::OnChildrenChanged);
  }
  return true;
}

void Transform::Link(Transform* parent) {
  _parent = parent;
  if (parent) {
    // Closes the gaps once they fill more than half of the list: 3 vacancies in 5 places do it, 2
    // do not. This keeps the list from growing through repeated leaving and joining.
    if (parent->_vacancies * size_t{2} > parent->_children.size()) parent->CloseVacancies();
    _slot = static_cast<int>(parent->_children.size());
    parent->_children.push_back(this);
  } else {
    GetHolon()->SetRoot(true);
  }
  MarkWorldStale();
  FollowParent();
}

void Transform::Unlink() {
  if (!_parent) return GetHolon()->SetRoot(false);
  _parent->Vacate(_slot);
  _parent = nullptr;
}

// Leaves a null in the place instead of moving the later siblings, so their slots stay valid and
// leaving is cheap even in a long list.
void Transform::Vacate(int slot) {
  _children[slot] = nullptr;
  ++_vacancies;
  // Places at the end go at once, so that a list emptied from its end never waits to be closed up.
  while (!_children.empty() && !_children.back()) {
    // Takes older gaps along: when C leaves [A, null, C], only [A] remains.
    _children.pop_back();
    --_vacancies;
  }
}

// Keeps the order of the children and renumbers them, after which a slot is again the index among
// the siblings.
void Transform::CloseVacancies() const {
  std::erase(_children, nullptr);
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->_slot = static_cast<int>(i);
  _vacancies = 0;
}

void Transform::ChildrenFollowParent() {
  // The list is fetched anew each round, because following can notify listeners that change it.
  for (size_t i = 0; i < LiveChildren().size(); ++i) _children[i]->FollowParent();
}

void Transform::TakePlaceOf(Transform& old) {
  // The same slot in the parent keeps the order of siblings. A root needs nothing here, as the
  // list of roots holds objects and not transforms.
  if (old._parent) old._parent->_children[old._slot] = this;
  _slot = old._slot;
  // The old transform loses its parent and children before it retires, so that it no longer refers
  // to the hierarchy.
  _parent = std::exchange(old._parent, nullptr);
  _children = std::exchange(old.LiveChildren(), {});
  old.Retire();
  for (Transform* child : _children) {
    child->_parent = this;
    child->MarkWorldStale();
  }
  _localRotation = old._localRotation;
  _localScale = old._localScale;
  // Goes through the virtual setter, so that a RectTransform works out its anchored position from
  // the old local one.
  SetLocalPosition(old._localPosition);
  ChildrenFollowParent();
}

// An object cannot do without its transform, so they go together.
void Transform::Dismantle() { DestroyNow(GetHolon()); }

Transform* Transform::GetRoot() {
  Transform* root = this;
  while (root->_parent) root = root->_parent;
  return root;
}

// True for the transform itself, and false for a null ancestor.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* at = this; at; at = at->_parent) {
    if (at == ancestor) return true;
  }
  return false;
}

int Transform::GetDepth() const {
  int depth = 0;
  for (const Transform* at = _parent; at; at = at->_parent) ++depth;
  return depth;
}

int Transform::GetHeight() const {
  int height = 0;
  for (const Transform* child : Children()) height = std::max(height, child->GetHeight() + 1);
  return height;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  // Called for its effect: a slot counts the gaps before it until the list is closed up.
  _parent->LiveChildren();
  return _slot;
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  std::vector<Transform*>& siblings = _parent->LiveChildren();
  const int from = _slot;
  // Clamping lets SetAsLastSibling pass the largest int.
  const int to = Clamp(index, 0, _parent->GetChildCount() - 1);
  if (from == to) return;
  const auto at = siblings.begin();
  if (from < to) {
    // Moving 0 to 2 turns [A, B, C, D] into [B, C, A, D]; the other branch, moving 3 to 1, gives
    // [A, D, B, C]. Only slots between the two places change.
    std::rotate(at + from, at + from + 1, at + to + 1);
  } else {
    std::rotate(at + to, at + from, at + from + 1);
  }
  for (int i = std::min(from, to); i <= std::max(from, to); ++i) siblings[i]->_slot = i;
  ++siblingOrderVersion;
  _parent->GetHolon()->Notify(&Component::OnChildrenChanged);
}

uint64_t GetSiblingOrderVersion() { return siblingOrderVersion; }

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Transform* Transform::Find(std::string_view path) {
  if (path.empty()) return this;
  for (Transform* child : Children()) {
    // A child that matches the first name but lacks the rest does not end the search; a later
    // sibling of the same name may still have it.
    if (Transform* found = child->MatchPath(path)) return found;
  }
  return nullptr;
}

Transform* Transform::MatchPath(std::string_view path) {
  const std::string& name = GetHolon()->GetName();
  // For an object named "Arm", the path "Arm" ends here, "Arm/Hand" goes on with "Hand" among the
  // children, and "Armor" fails for want of a slash.
  if (!path.starts_with(name)) return nullptr;
  if (path.size() == name.size()) return this;
  return path[name.size()] == '/' ? Find(path.substr(name.size() + 1)) : nullptr;
}

}  // namespace lantern
