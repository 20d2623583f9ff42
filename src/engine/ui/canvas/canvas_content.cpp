/*
 * Flattens the objects below a canvas into items in drawing order, and draws them with the alpha
 * of their groups. When the version has moved, Items rebuilds the list: EnterAncestors gathers the
 * raycaster and groups above the canvas, then Collect walks down, handing each child a copy of the
 * scope. Draw calls Items first, so that the group indices in the items match the groups it uses.
 */
#include "engine/ui/canvas/canvas_content.h"

#include "engine/scene/sibling_order.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "engine/ui/graphics/mask.h"

namespace lantern {
namespace {

// Starts at 1 while a content's _version starts at 0, so the first call walks the tree even if the
// sibling order version is 0.
uint64_t invalidations = 1;

bool IsShown(const Canvas* canvas) {
  return !canvas || (canvas->IsActiveAndEnabled() && IsShown(canvas->GetParentCanvas()));
}

template <class T>
T* FindEnabled(const Holon& holon) {
  T* component = holon.GetComponent<T>();
  return component && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

void CanvasContent::InvalidateAll() { ++invalidations; }

std::span<const CanvasContent::Item> CanvasContent::Items(const Canvas& owner) {
  const uint64_t version = invalidations + GetSiblingOrderVersion();
  if (std::exchange(_version, version) == version) return _items;
  _items.clear();
  _groups.clear();
  if (owner.GetSortingCanvas() == &owner && IsShown(&owner)) {
    Collect(*owner.GetHolon(), EnterAncestors(*owner.GetHolon()), owner);
  }
  return _items;
}

CanvasContent::Scope CanvasContent::EnterAncestors(const Holon& holon) {
  const Transform* parent = holon.GetTransform()->GetParent();
  if (!parent) return {};
  Scope scope = EnterAncestors(*parent->GetHolon());
  Enter(*parent->GetHolon(), scope);
  return scope;
}

void CanvasContent::Enter(const Holon& holon, Scope& scope) {
  if (auto* raycaster = holon.GetComponent<GraphicRaycaster>()) scope.raycaster = raycaster;
  if (CanvasGroup* group = FindEnabled<CanvasGroup>(holon)) {
    // A group is added after those above it, so its parent index is always lower than its own;
    // Draw relies on this to settle the alphas in one pass.
    _groups.push_back({group, group->GetIgnoreParentGroups() ? kNoGroup : scope.group});
    scope.group = static_cast<int>(_groups.size()) - 1;
  }
}

void CanvasContent::Collect(const Holon& holon, Scope scope, const Canvas& owner) {
  if (!holon.IsActiveInTree()) return;
  const Canvas* canvas = holon.GetComponent<Canvas>();
  // A canvas that overrides sorting collects its own items, and a disabled one hides its whole
  // subtree.
  if (canvas && canvas != &owner && (!canvas->IsActiveAndEnabled() || canvas->GetOverrideSorting())) return;
  Enter(holon, scope);

  Graphic* graphic = holon.GetComponent<Graphic>();
  CanvasRenderer* renderer = graphic ? FindEnabled<CanvasRenderer>(holon) : nullptr;
  const bool isDrawn = renderer && graphic->IsActiveAndEnabled();
  // At the depth limit a mask is treated as a plain graphic: it is drawn, but neither deepens the
  // scope nor pops.
  const Mask* mask = isDrawn && scope.maskDepth < Mask::kDeepest ? FindEnabled<Mask>(holon) : nullptr;
  Item item{graphic, renderer, scope.raycaster, scope.group};
  if (isDrawn) {
    item.stencil = mask ? mask->GetStencil(scope.maskDepth) : graphic->GetStencil(scope.maskDepth);
    _items.push_back(item);
  }

  if (mask) ++scope.maskDepth;
  for (const Transform* child : holon.GetTransform()->Children()) Collect(*child->GetHolon(), scope, owner);
  if (mask) {
    item.stencil.mode = Stencil::Mode::Pop;
    _items.push_back(item);
  }
}

void CanvasContent::Draw(const Canvas& owner, Batcher& batcher) {
  if (Items(owner).empty()) return;
  const auto alphaOf = [&](int group) { return group == kNoGroup ? 1 : _groups[group].alpha; };
  for (Group& group : _groups) {
    // Read at each draw, so SetAlpha needs no invalidation. Two nested groups at 0.5 give 0.25, or
    // 0.5 if the inner one ignores its parents.
    group.alpha = alphaOf(group.parent) * (group.component ? Clamp01(group.component->GetAlpha()) : 1);
  }
  const Matrix4x4& canvasToWorld = owner.GetRootCanvas()->GetTransform()->GetLocalToWorld();
  for (const Item& item : _items) {
    if (const CanvasRenderer* renderer = item.renderer.Get()) {
      renderer->Draw(batcher, canvasToWorld, item.stencil, alphaOf(item.group));
    }
  }
}

}  // namespace lantern
