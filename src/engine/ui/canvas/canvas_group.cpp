/*
 * Decides whether an element may be used by walking up through its groups, and tells the listeners
 * on and below a group when that may have changed.
 */
#include "engine/ui/canvas/canvas_group.h"

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"

namespace lantern {
namespace {

const Kind& kGroupKind =
    Describe<CanvasGroup, Component>("CanvasGroup")
        .Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups,
                  &CanvasGroup::SetIgnoreParentGroups)
        .Method("IsRaycastLocationValid", &CanvasGroup::IsRaycastLocationValid);

}  // namespace

bool CanvasGroup::AllowsInteraction(const Transform& element) {
  for (const Transform* at = &element; at; at = at->GetParent()) {
    const CanvasGroup* group = at->GetHolon()->GetComponent<CanvasGroup>();
    if (!group || !group->IsEnabled() || group->IsBeingDestroyed()) continue;
    // Tested before the ignore flag, so a locked group locks even when it ignores its parents. A
    // usable group below a locked one yields false, or true if it ignores its parents.
    if (!group->_interactable) return false;
    if (group->_ignoreParentGroups) break;
  }
  return true;
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (std::exchange(_interactable, interactable) != interactable) NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (std::exchange(_ignoreParentGroups, ignore) != ignore) NotifyChanged();
}

void CanvasGroup::NotifyChanged() {
  // The flattened content stores how groups link to their parents, so it is dropped even when the
  // object is inactive and no listener is told.
  CanvasContent::InvalidateAll();
  // What is hidden asks afresh when it is shown.
  if (!GetHolon()->IsActiveInTree()) return;
  for (auto* listener : GetHolon()->GetComponentsInChildren<CanvasGroupListener>())
    listener->OnCanvasGroupChanged();
}

}  // namespace lantern
