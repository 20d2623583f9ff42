// How a unit looks: visibility, colour, freezing, its shadow, its drawing order and its hit test.
#include "engine/base/prefetch.h"
#include "world/animation/animator.h"
#include "world/animation/color_filter.h"
#include "world/animation/shared_material.h"
#include "world/effect/k_effect.h"
#include "world/panels/head_panel.h"
#include "world/tables/depth_rows.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

constexpr std::string_view kShadowLayer = "Shadow";

// The point in the object's plane, by the 2D part of its placement alone: objects that are flat in z have no
// 3D inverse.
std::optional<Vector2> ToLocalPlane(const Transform& transform, Vector3 world) {
  // The matrix is indexed by column first: (a, b) is where the local x axis goes, (c, d) the local
  // y axis, and column 3 holds the translation.
  const Matrix4x4 toWorld = transform.GetLocalToWorld();
  const float a = toWorld[0][0], b = toWorld[0][1], c = toWorld[1][0], d = toWorld[1][1];
  const float determinant = a * d - b * c;
  // A zero determinant means that the plane is squashed to a line or a point, so no single local
  // point exists.
  if (determinant == 0) return std::nullopt;
  const float x = world.x - toWorld[3][0], y = world.y - toWorld[3][1];
  // Solves the two equations by Cramer's rule. With scale 2 and translation (10, 0), the world
  // point (14, 6) leaves x = 4 and y = 6, the determinant is 4, and the result is (2, 3).
  return Vector2((d * x - c * y) / determinant, (a * y - b * x) / determinant);
}

}  // namespace

void KUnit::SetActive(bool active) {
  if (Holon* holon = GetHolon()) holon->SetActive(active);
}

void KUnit::SetAlpha(float alpha) {
  for (const PartPtr& part : _parts) {
    if (part->animator) part->animator->SetAlpha(alpha);
  }
}

void KUnit::SetSortingLayerName(std::string_view name) {
  for (const PartPtr& part : _parts) {
    if (part->animator) part->animator->SetSortingLayerName(name);
  }
  if (SpriteRenderer* image = GetImageRenderer()) image->SetSortingLayerName(name);
}

void KUnit::SetColorFilter(std::shared_ptr<ToolColorFilter> filter) {
  // Kept as well as applied, so that AddPart can give it to parts added later. Null is passed on
  // to the animators in the same way.
  _colorFilter = std::move(filter);
  for (const PartPtr& part : _parts) {
    if (part->animator) part->animator->ApplyColorFilter(_colorFilter.get());
  }
}

void KUnit::SetFreeze(bool freeze) {
  for (const PartPtr& part : _parts) {
    KAnimator* animator = part->animator.get();
    if (!animator) continue;
    if (freeze) {
      // The freeze lives in the animators alone and is not stored in the unit, so a part that
      // reloads for a new action plays again.
      animator->GoToAndStop(animator->GetFrameIndex());
      continue;
    }
    // Plays on from where it stood, looping even an action that does not loop.
    if (!animator->IsActive()) animator->SetActive(true);
    animator->SetLoop(true);
    animator->SetPlaying(true);
  }
}

void KUnit::ImageRenderActive(bool show, std::string_view names) {
  if (names.empty()) {
    for (const PartPtr& part : _parts) {
      if (part->animator) part->animator->SetRenderActive(show);
    }
    return;
  }
  while (!names.empty()) {
    const size_t comma = names.find(',');
    // For "body,weapon" the first pass takes "body" and leaves "weapon"; the second finds no
    // comma, takes the rest and ends the loop. Names are matched exactly, spaces included, and
    // unknown ones are skipped.
    const std::string_view name = names.substr(0, comma);
    if (const PartPtr part = GetPart(name); part && part->animator) part->animator->SetRenderActive(show);
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
}

void KUnit::SetShadow(bool shadow) {
  if (_disposed) return;
  if (!shadow) {
    if (const PartPtr part = _shadowPart) DropPart(part);
    return;
  }
  if (_shadowPart) return;
  const std::string name(SHADOW_PART_NAME);
  // The shadow starts with the main part's resource. Without a main part it gets 0 and shows
  // nothing until SetPart gives the main part a resource.
  SetPart(name, _mainPart ? _mainPart->resId : 0, false, 0, 0);
  _shadowPart = GetPart(name);
  // FindDepthTargets leaves the shadow out by comparing with _shadowPart, which has only now been
  // set.
  ForgetDepthTargets();
  _shadowMaterial = KSharedMaterial::textureSpriteShadowMaterial();
  _shadowPart->animator->SetMaterial(_shadowMaterial.Get());
  _shadowPart->animator->SetSortingLayerName(kShadowLayer);
}

// The action's row turns the direction into the id of a depth order, and that order turns the
// part's name into an offset. A missing row at either step gives 0, which draws the part at the
// unit's base depth.
int KUnit::GetPartDepthOffset(int actionId, int dir, std::string_view partName) {
  const Row<ActionDirectionDepthCFG> byDirection = FindRow<ActionDirectionDepthCFG>(actionId);
  if (!byDirection) return 0;
  const Row<PartDepthCFG> order = FindRow<PartDepthCFG>(byDirection->GetPartDepthId(dir));
  return order ? order->GetDepthOrder(partName) : 0;
}

uint64_t KUnit::GetDepthStamp() {
  const DepthKey key{_actionId, nLayerOrderIndex, Services::tableManager.get(), TableManager::GetChanges()};
  // The stamp starts at 0 and the first call raises it to 1, so 0 stays free to mean "not found
  // yet". After that it grows only when the key differs: a turn at stamp 3 gives 4.
  if (_depthStamp == 0 || key != _depthKey) {
    _depthKey = key;
    ++_depthStamp;
  }
  return _depthStamp;
}

void KUnit::FindDepthTargets(uint64_t stamp) {
  _depthTargets.clear();
  for (const PartPtr& part : _parts) {
    // The shadow keeps its own order within its own layer, so the depth pass must not touch it.
    if (part == _shadowPart || !part->animator) continue;
    _depthTargets.push_back(
        {part->animator->GetWorldRenderer(), GetPartDepthOffset(_actionId, nLayerOrderIndex, part->name)});
  }
  _depthTargetsStamp = stamp;
}

void KUnit::PrefetchDepths(int step) const {
  switch (step) {
    // This relies on the order of declaration in the class: the range runs from
    // MainPartDepthOffset through _lockEffect. A member that the depth pass reads has to stay
    // between the two.
    case 4: PrefetchRange(&MainPartDepthOffset, &_lockEffect + 1); break;
    // The address and size of the array lie in the members that step 4 asked for, and steps 2 and
    // 1 read the handles asked for here.
    case 3: PrefetchRange(_depthTargets.data(), _depthTargets.data() + _depthTargets.size()); break;
    case 2:
      for (const DepthTarget& target : _depthTargets) {
        if (const Renderer* renderer = target.renderer.Get()) renderer->PrefetchOrderChange();
      }
      break;
    case 1:
      for (const DepthTarget& target : _depthTargets) {
        if (const Renderer* renderer = target.renderer.Get()) renderer->PrefetchRecordPlace();
      }
      break;
    default: break;
  }
}

void KUnit::UpdateDepths() {
  const int depth = GetMainPartDepth();
  // At y 120 with MainPartDepthOffset 5 the base is 125, and a part with offset 2 is drawn at 127.
  // Locked effects and the head panel start from the base too, while the still image uses the
  // plain 120.
  const int base = MainPartDepthOffset + depth;
  // _dir starts at 0 and stays there until UpdateAction first applies a direction; before that the
  // parts have no depth order to look up.
  if (_dir != 0) {
    // The tables are looked up only when the parts, the action, the direction or the tables have changed.
    if (const uint64_t stamp = GetDepthStamp(); stamp != _depthTargetsStamp) FindDepthTargets(stamp);
    for (const DepthTarget& target : _depthTargets) {
      if (Renderer* renderer = target.renderer.Get()) renderer->SetSortingOrder(base + target.offset);
    }
  }
  // By index: a locked effect may be taken out meanwhile.
  for (size_t i = 0; i < _lockEffect.size(); ++i) {
    if (KEffect* effect = _lockEffect[i].get(); effect && effect->IsActive())
      effect->SetDepth(base + effect->depthOffset);
  }
  if (HeadPanel* panel = GetHeadPanel(); panel && panel->needUpdateSortingOrder) panel->SetSortingOrder(base);
  if (SpriteRenderer* image = GetImageRenderer()) image->SetSortingOrder(depth);
}

bool KUnit::Intersect(Vector3 worldPosition) const {
  const SpriteRenderer* image = GetImageRenderer();
  const Sprite* sprite = image ? image->GetSprite() : nullptr;
  const Transform* own = GetTransform();
  if (sprite && own) {
    if (const std::optional<Vector2> local = ToLocalPlane(*own, worldPosition)) {
      // The pivot is in pixels.
      const Vector2 size = sprite->GetRect().Size();
      // A 32 by 32 sprite with its pivot at (16, 16) covers -16 to 16 on both axes. The point was
      // taken into the unit's own plane, so the scale of the image's child object plays no part.
      const Rect area{-sprite->GetPivot().x, -sprite->GetPivot().y, size.x, size.y};
      if (area.Contains(*local)) return true;
    }
  }
  // Without a hit on the image the main part decides alone; the other parts do not count.
  return _mainPart && _mainPart->animator && _mainPart->animator->Intersect(worldPosition);
}

}  // namespace lantern
