// An object's place in the hierarchy and in space.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/base/prefetch.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace lantern {

// A scale of 0 on an axis is common. Every inverse here treats it as 1, so points keep their other
// coordinates.
class Transform : public Component {
 public:
  RectTransform* AsRect();

  // Hierarchy. Walks over it recurse, so it nests no deeper than real content ever does, with room to spare.
  static constexpr int kDeepest = 512;
  Transform* GetParent() const { return _parent; }
  // Without `keepWorldPlacement` the local values stay. Refuses a cycle, objects that are being destroyed,
  // and nesting deeper than kDeepest: it then logs an error and returns false. The object becomes the last
  // child.
  bool SetParent(Transform* parent, bool keepWorldPlacement = true);
  // The ancestors above it, and the most levels below it.
  int GetDepth() const;
  int GetHeight() const;
  Transform* GetRoot();
  // True for itself too.
  bool IsChildOf(const Transform* ancestor) const;
  // Copy it before running callbacks or re-parenting.
  std::span<Transform* const> Children() const { return LiveChildren(); }
  int GetChildCount() const { return static_cast<int>(_children.size()) - _vacancies; }
  // Throws for a bad index.
  Transform* GetChild(int index) const { return ElementAt(LiveChildren(), index); }
  int GetSiblingIndex() const;
  // Clamps the index.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A '/'-separated path below this object, inactive ones included; "" is this one. Names may contain '/'.
  Transform* Find(std::string_view path);

  // Relative to the parent.
  Vector3 GetLocalPosition() const { return _localPosition; }
  virtual void SetLocalPosition(Vector3 position);
  Quaternion GetLocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 GetLocalEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 GetLocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);

  // In the world.
  Vector3 GetPosition() const { return GetLocalToWorld()[3]; }
  void SetPosition(Vector3 position);
  Quaternion GetRotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 GetEulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  Vector3 GetLossyScale() const;

  const Matrix4x4& GetLocalToWorld() const {
    if (_checkedAt != placementChanges) Refresh();
    return _localToWorld;
  }
  Matrix4x4 GetWorldToLocal() const;
  Vector3 TransformPoint(Vector3 local) const { return GetLocalToWorld() * Vector4(local, 1); }
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Changes whenever the world matrix may have, so that what was built from it can be kept until then.
  uint32_t GetWorldVersion() const {
    GetLocalToWorld();
    return _worldVersion;
  }
  // Set by every change of the world matrix, and cleared only by the caller.
  bool HasChanged() const {
    GetLocalToWorld();
    return _hasChanged;
  }
  void SetHasChanged(bool changed);
  // Asks for what a read of the world matrix reads, for passes over many transforms.
  void PrefetchPlacement() const { PrefetchRange(&_checkedAt, &_localScale + 1); }

  // Stored for scripts, on a root; nothing acts on it.
  int hierarchyCapacity = 0;

 protected:
  void StoreLocalPosition(Vector3 position) {
    if (std::exchange(_localPosition, position) != position) MarkWorldStale();
  }
  // The parent is another one, or its rectangle has changed.
  virtual void FollowParent() {}

 private:
  friend class Holon;
  friend class RectTransform;

  void Dismantle() override;
  // Finds by a path that starts with this object's own name.
  Transform* MatchPath(std::string_view path);
  void TakePlaceOf(Transform& old);
  void Place(const Matrix4x4& world, Quaternion rotation);
  void Link(Transform* parent);
  void Unlink();
  // A child that leaves its parent leaves its place empty, so that no sibling moves and children can leave
  // one after another, in any order, each at the same small cost. The places are closed up in one pass when
  // the list is next read, or when it would hold more empty places than children.
  std::vector<Transform*>& LiveChildren() const {
    if (_vacancies) CloseVacancies();
    return _children;
  }
  void CloseVacancies() const;
  void Vacate(int slot);
  // By index, reading the list anew for each child, since a child's listeners may change it.
  void ChildrenFollowParent();
  // Marks only this transform: its descendants find out from its world version when they are read.
  void MarkWorldStale() {
    _worldIsStale = true;
    ++placementChanges;
  }
  // Brings the world matrix up to date with the ancestors' and this transform's placements.
  void Refresh() const;
  void UpdateWorld() const;

  // Grows with every change of a placement or a parent anywhere, so that a transform read again without one
  // since is known to be up to date without asking its ancestors.
  static inline uint64_t placementChanges = 1;

  // What a read of the world matrix reads, first and together; the children last.
  mutable uint64_t _checkedAt = 0;  // the count of placement changes when it was last brought up to date
  Transform* _parent = nullptr;
  mutable uint32_t _worldVersion = 0;
  mutable uint32_t _parentWorldVersion = 0;  // the parent's, when the matrix was worked out
  mutable bool _worldIsStale = true;         // its own placement or parent changed since
  mutable bool _hasChanged = true;
  mutable Matrix4x4 _localToWorld;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale{1, 1, 1};
  mutable std::vector<Transform*> _children;  // null where a child has left, until the places are closed up
  mutable int _vacancies = 0;
  mutable int _slot = 0;  // its place in the parent's list, empty places included
};

}  // namespace lantern
