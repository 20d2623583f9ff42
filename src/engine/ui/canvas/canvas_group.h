// Fades, locks or hides from the pointer everything on and below its object.
#pragma once

#include "engine/scene/holon.h"
#include "engine/ui/canvas/raycast_filter.h"

namespace lantern {

// For components that follow whether they may be used.
class CanvasGroupListener {
 public:
  // A group on or above the component's object has changed what it allows.
  virtual void OnCanvasGroupChanged() = 0;

 protected:
  ~CanvasGroupListener() = default;
};

// Alpha multiplies down the tree, and the two flags are inherited, until a group ignores its parents.
class CanvasGroup final : public Component, public RaycastFilter {
 public:
  // Whether the groups on and above the element let it be used.
  static bool AllowsInteraction(const Transform& element);

  float GetAlpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable);
  bool GetBlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore);

  bool IsRaycastLocationValid(Vector2, Camera*) override { return _blocksRaycasts; }

  void OnEnable() override { NotifyChanged(); }
  void OnDisable() override { NotifyChanged(); }

 private:
  void NotifyChanged();

  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace lantern
