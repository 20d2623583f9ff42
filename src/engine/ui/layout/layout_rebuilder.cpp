#include "engine/ui/layout/layout_rebuilder.h"

#include <algorithm>

#include "engine/base/scope_exit.h"
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/layout/layout_component.h"
#include "engine/ui/layout/layout_controller.h"
#include "engine/ui/layout/layout_input.h"

namespace lantern {
namespace {

// The roots whose pass is running. A pass resizes rectangles, which must not ask for that same pass again.
std::vector<const RectTransform*> runningRoots;

bool IsRunning(const RectTransform& root) {
  return std::ranges::find(runningRoots, &root) != runningRoots.end();
}

bool IsShown(const RectTransform* element) {
  return element && !element->IsDestroyed() && element->GetHolon()->IsActiveInTree();
}

enum class Controlled { Self, Children };

struct Control {
  bool any = false;
  bool overChildren = false;
};

Control GetControl(const RectTransform* element) {
  Control control;
  if (!IsShown(element)) return control;
  ForEachEnabled<LayoutController>(*element, [&](LayoutController& controller) {
    control = {true, control.overChildren || controller.ControlsChildren()};
  });
  return control;
}

RectTransform* GetParentElement(const RectTransform& element) {
  return element.GetParent() ? element.GetParent()->AsRect() : nullptr;
}

// By index, since resizing runs callbacks that may edit the hierarchy.
void ForEachShownChild(RectTransform& element, int axis, void (*visit)(RectTransform& child, int axis)) {
  for (int i = 0; i < element.GetChildCount(); ++i) {
    if (RectTransform* child = element.GetChild(i)->AsRect(); IsShown(child)) visit(*child, axis);
  }
}

void RunControllers(RectTransform& element, int axis, Controlled controlled) {
  ForEachEnabled<LayoutController>(element, [&](LayoutController& controller) {
    if (controller.ControlsChildren() != (controlled == Controlled::Children)) return;
    axis == 0 ? controller.SetLayoutHorizontal() : controller.SetLayoutVertical();
  });
}

// Both walks end at an element without a controller. Groups below it are roots of their own, which are marked
// when their rectangles change.
void Measure(RectTransform& element, int axis) {
  const bool controlled = GetControl(&element).any;
  if (controlled) ForEachShownChild(element, axis, &Measure);
  ForEachEnabled<LayoutInput>(element, [axis](LayoutInput& input) {
    axis == 0 ? input.CalculateLayoutInputHorizontal() : input.CalculateLayoutInputVertical();
  });
  // A group that leaves its children's sizes alone reads them next, so a fitter must have had its say.
  if (controlled) RunControllers(element, axis, Controlled::Self);
}

void Arrange(RectTransform& element, int axis) {
  if (!GetControl(&element).any) return;
  RunControllers(element, axis, Controlled::Self);
  RunControllers(element, axis, Controlled::Children);
  ForEachShownChild(element, axis, &Arrange);
}

void Rebuild(RectTransform& root) {
  if (!IsShown(&root) || IsRunning(root)) return;
  runningRoots.push_back(&root);
  const ScopeExit done([] { runningRoots.pop_back(); });
  for (const int axis : {0, 1}) {
    Measure(root, axis);
    Arrange(root, axis);
  }
}

}  // namespace

void LayoutRebuilder::MarkForRebuild(RectTransform* element) {
  if (!element || element->IsDestroyed()) return;
  RectTransform* root = element;
  while (GetControl(GetParentElement(*root)).overChildren) root = GetParentElement(*root);
  if (!IsRunning(*root) && (root != element || GetControl(root).any)) QueueLayoutRoot(*root, &Rebuild);
}

void LayoutRebuilder::RebuildNow(RectTransform* root) {
  if (root) Rebuild(*root);
}

}  // namespace lantern
