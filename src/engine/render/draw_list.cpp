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

  if (std::ranges::is_sorted(_entries, DrawsEarlier)) return;
  SortNearlySorted();
  // Kept in this order, the next frame's list is sorted already unless something has moved.
  for (size_t i = 0; i < _entries.size(); ++i) {
    drawables[i] = _entries[i].drawable;
    drawables[i]->_index = i;
  }
}

bool DrawList::DrawsEarlier(const Entry& first, const Entry& second) {
  return first.layerAndOrder != second.layerAndOrder ? first.layerAndOrder < second.layerAndOrder
                                                     : first.instanceId < second.instanceId;
}

// The entries come in last frame's order, and most things move a little or not at all: those that now stand
// out of order are taken out, sorted alone and merged back, which costs little more than a pass.
void DrawList::SortNearlySorted() {
  const size_t count = _entries.size();
  _moved.clear();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const Entry& entry = _entries[i];
    const bool belowLast = kept > 0 && DrawsEarlier(entry, _entries[kept - 1]);
    // One that jumped ahead would otherwise push out every entry up to where it now belongs.
    const bool aboveNext = !belowLast && i + 1 < count && DrawsEarlier(_entries[i + 1], entry) &&
                           (kept == 0 || !DrawsEarlier(_entries[i + 1], _entries[kept - 1]));
    if (belowLast || aboveNext) {
      _moved.push_back(entry);
    } else {
      _entries[kept++] = entry;
    }
  }
  if (_moved.size() > count / 4) {
    std::ranges::copy(_moved, _entries.begin() + static_cast<ptrdiff_t>(kept));
    std::ranges::sort(_entries, DrawsEarlier);
    return;
  }
  std::ranges::sort(_moved, DrawsEarlier);
  // From the back, into the room that the moved ones left.
  size_t out = count, fromKept = kept, fromMoved = _moved.size();
  while (fromMoved > 0) {
    if (fromKept > 0 && DrawsEarlier(_moved[fromMoved - 1], _entries[fromKept - 1])) {
      _entries[--out] = _entries[--fromKept];
    } else {
      _entries[--out] = _moved[--fromMoved];
    }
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
