#include "engine/render/draw_list.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/engine_log.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"

namespace lantern {
namespace {

std::vector<Drawable*> drawables;

bool IsInMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask >> layer & 1); }

// The nearest camera at or above the object that keeps its subtree to itself.
const Camera* FindSubtreeCamera(const Transform* transform, std::span<Camera* const> cameras) {
  for (; transform; transform = transform->GetParent()) {
    for (const Camera* camera : cameras) {
      if (camera->GetTransform() == transform && camera->IsSubtreeOnly()) return camera;
    }
  }
  return nullptr;
}

}  // namespace

void Drawable::StartDrawing(Component& owner) {
  if (_owner) return;
  _owner = &owner;
  _index = drawables.size();
  drawables.push_back(this);
}

void Drawable::StopDrawing() {
  if (!std::exchange(_owner, nullptr)) return;
  drawables.back()->_index = _index;
  drawables[_index] = drawables.back();
  drawables.pop_back();
}

void DrawList::Collect() {
  const std::span<Camera* const> cameras = Camera::All();
  const bool hasSubtrees = std::ranges::any_of(cameras, &Camera::IsSubtreeOnly);
  _entries.clear();
  for (Drawable* drawable : drawables) {
    const DrawPlace place = drawable->GetDrawPlace();
    const Camera* onlyCamera = place.space == DrawPlace::Space::Camera ? place.camera : nullptr;
    if (hasSubtrees && place.space == DrawPlace::Space::World) {
      onlyCamera = FindSubtreeCamera(drawable->_owner->GetTransform(), cameras);
    }
    const int64_t layer = SortingLayer::FromId(place.sortingLayerId).value;
    _entries.push_back({(layer << 32) + place.sortingOrder, drawable->_owner->GetInstanceId(), place.space,
                        onlyCamera, drawable});
  }

  const auto drawsEarlier = [](const Entry& first, const Entry& second) {
    return first.layerAndOrder != second.layerAndOrder ? first.layerAndOrder < second.layerAndOrder
                                                       : first.instanceId < second.instanceId;
  };
  if (std::ranges::is_sorted(_entries, drawsEarlier)) return;
  std::ranges::sort(_entries, drawsEarlier);
  // Kept in this order, the next frame's list is sorted already unless something has moved.
  for (size_t i = 0; i < _entries.size(); ++i) {
    drawables[i] = _entries[i].drawable;
    drawables[i]->_index = i;
  }
}

void DrawList::DrawWorld(const Camera& camera, Batcher& batcher) const {
  const Matrix4x4 worldToScreen = camera.GetWorldToScreen();
  const Vector3 forward(worldToScreen[0].z, worldToScreen[1].z, worldToScreen[2].z);
  const auto sees = [&](const Entry& entry) {
    if (entry.space != DrawPlace::Space::World) return entry.onlyCamera == &camera;
    const Component& owner = *entry.drawable->_owner;
    if (!IsInMask(owner.GetHolon()->GetLayer(), camera.GetCullingMask())) return false;
    if (camera.IsSubtreeOnly() || entry.onlyCamera) return entry.onlyCamera == &camera;
    const float distance = glm::dot(forward, owner.GetTransform()->GetPosition()) + worldToScreen[3].z;
    return distance >= camera.GetNearClipPlane() && distance <= camera.GetFarClipPlane();
  };
  for (const Entry& entry : _entries) {
    if (sees(entry)) RunGuarded([&] { entry.drawable->Draw(batcher); });
  }
}

void DrawList::DrawOverlays(Batcher& batcher) const {
  for (const Entry& entry : _entries) {
    if (entry.space == DrawPlace::Space::Overlay) RunGuarded([&] { entry.drawable->Draw(batcher); });
  }
}

}  // namespace lantern
