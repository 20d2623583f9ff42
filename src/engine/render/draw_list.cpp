#include "engine/render/draw_list.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/engine_log.h"
#include "engine/base/prefetch.h"
#include "engine/render/batcher.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"

namespace lantern {
namespace {

// The records of every drawable that draws, and where each drawable's record stands among them. A drawable
// that stops leaves its record in place with a null `drawable` until the list is next collected: filling the
// gap from the end would copy a whole record, and a teardown that stops thousands would wait for the memory
// of each.
struct Records {
  std::vector<DrawRecord> inOrder;
  std::vector<uint32_t> positionOfSlot;
  std::vector<uint32_t> freeSlots;
  size_t stopped = 0;  // records left behind in `inOrder`
};

Records records;

// Closes up the records left behind, keeping the order of the rest.
void RemoveStopped() {
  if (records.stopped == 0) return;
  std::vector<DrawRecord>& inOrder = records.inOrder;
  size_t kept = 0;
  for (size_t i = 0; i < inOrder.size(); ++i) {
    if (!inOrder[i].drawable) continue;
    if (kept != i) {
      inOrder[kept] = inOrder[i];
      records.positionOfSlot[inOrder[kept].slot] = static_cast<uint32_t>(kept);
    }
    ++kept;
  }
  inOrder.resize(kept);
  records.stopped = 0;
}

// How far ahead a pass over the records asks for the memory that it will read: the records themselves, and
// then what they point to. The frame's other threads keep little of them in the shared cache.
constexpr size_t kRecordsAhead = 32, kTransformsAhead = 16, kParentsAhead = 8;

void PrefetchPlacementOf(const Transform* transform) {
  if (transform) transform->PrefetchPlacement();
}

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

// Only writes, so that a drawable that tells of a change does not wait for its record to be read. A subtree's
// camera is found again as the list is collected.
void WritePlace(DrawRecord& record, const DrawPlace& place) {
  const int64_t layer = SortingLayer::FromId(place.sortingLayerId).value;
  record.layerAndOrder = (layer << 32) + place.sortingOrder;
  record.space = place.space;
  record.onlyCamera = place.space == DrawPlace::Space::Camera ? place.camera : nullptr;
}

void DrawQuadOf(const DrawRecord& record, Batcher& batcher) {
  const DrawQuad& quad = record.quad;
  Texture* texture = quad.texture.Get();
  if (!texture || !quad.sprite) return;
  const DrawState state{.material = quad.material.Get(),
                        .texture = texture,
                        .values = record.values,
                        .summary = record.valuesStale ? nullptr : &record.summary};
  batcher.DrawRect(state, quad.rect, quad.uv, record.transform->GetLocalToWorld(), quad.color);
}

}  // namespace

ValuesSummary ValuesSummary::Of(const ShaderValues& values) {
  return {.plain = !values.alpha && !values.skew && !values.color && !values.colorOffset &&
                   !values.colorMatrix && values.uniforms.empty(),
          .ownPicture = values.mainTexture.GetId(),
          .ownAlpha = values.alphaTexture.GetId()};
}

void Drawable::StartDrawing(Component& owner) {
  if (_owner) return;
  _owner = &owner;
  // Where nothing collects the list, what stopped is kept to at most as many as draw.
  if (records.stopped > records.inOrder.size() / 2) RemoveStopped();
  if (records.freeSlots.empty()) {
    _slot = static_cast<uint32_t>(records.positionOfSlot.size());
    records.positionOfSlot.push_back(0);
  } else {
    _slot = records.freeSlots.back();
    records.freeSlots.pop_back();
  }
  DrawRecord record{.instanceId = owner.GetInstanceId(),
                    .objectLayer = owner.GetHolon()->GetLayer(),
                    .slot = _slot,
                    .asksPlace = !_tellsPlaceChanges,
                    .drawable = this,
                    .transform = owner.GetTransform(),
                    .values = _values};
  WritePlace(record, GetDrawPlace());
  record.hasQuad = WriteQuad(record.quad);
  records.positionOfSlot[_slot] = static_cast<uint32_t>(records.inOrder.size());
  records.inOrder.push_back(record);
}

void Drawable::StopDrawing() {
  if (!std::exchange(_owner, nullptr)) return;
  records.inOrder[records.positionOfSlot[_slot]].drawable = nullptr;
  ++records.stopped;
  records.freeSlots.push_back(_slot);
}

void Drawable::PrefetchRecordPlace() const {
  if (_owner) {
    const DrawRecord& record = records.inOrder[records.positionOfSlot[_slot]];
    PrefetchRange(&record, &record.quad);
  }
}

void Drawable::PrefetchRecordSprite() const {
  if (_owner) {
    const DrawQuad& quad = records.inOrder[records.positionOfSlot[_slot]].quad;
    PrefetchRange(&quad, &quad.material);
  }
}

DrawRecord* Drawable::GetRecord() {
  return _owner ? &records.inOrder[records.positionOfSlot[_slot]] : nullptr;
}

void Drawable::PlaceChanged(const DrawPlace& place) {
  if (DrawRecord* record = GetRecord()) WritePlace(*record, place);
}

void Drawable::SetValues(const ShaderValues* values) {
  _values = values;
  if (DrawRecord* record = GetRecord()) record->values = values;
  ValuesChanged();
}

void Drawable::ValuesChanged() {
  if (DrawRecord* record = GetRecord()) record->valuesStale = true;
}

void Drawable::QuadChanged() {
  if (DrawRecord* record = GetRecord()) record->hasQuad = WriteQuad(record->quad);
}

void DrawList::Collect() {
  RemoveStopped();
  std::vector<DrawRecord>& inOrder = records.inOrder;
  const std::span<Camera* const> cameras = Camera::All();
  const bool hasSubtrees = std::ranges::any_of(cameras, &Camera::IsSubtreeOnly);
  const bool layoutChanged =
      std::exchange(_seenLayoutChanges, Holon::GetLayoutChanges()) != _seenLayoutChanges;
  const bool layersChanged =
      std::exchange(_seenLayerVersion, SortingLayer::GetVersion()) != _seenLayerVersion;
  const bool findsCameras = hasSubtrees || std::exchange(_hadSubtrees, hasSubtrees);
  bool sorted = true;
  _overlays.clear();
  for (size_t i = 0; i < inOrder.size(); ++i) {
    if (i + kRecordsAhead < inOrder.size()) PrefetchObject(&inOrder[i + kRecordsAhead]);
    DrawRecord& record = inOrder[i];
    if (record.asksPlace || layersChanged) WritePlace(record, record.drawable->GetDrawPlace());
    if (layoutChanged) {
      const Component& owner = *record.drawable->_owner;
      record.objectLayer = owner.GetHolon()->GetLayer();
      record.transform = owner.GetTransform();
    }
    if (record.valuesStale) {
      record.summary = record.values ? ValuesSummary::Of(*record.values) : ValuesSummary();
      record.valuesStale = false;
    }
    if (findsCameras && record.space == DrawPlace::Space::World) {
      record.onlyCamera = hasSubtrees ? FindSubtreeCamera(record.transform, cameras) : nullptr;
    }
    if (record.space == DrawPlace::Space::Overlay) _overlays.push_back(i);
    sorted = sorted && (i == 0 || !DrawsEarlier(record, inOrder[i - 1]));
  }
  if (sorted) return;
  SortNearlySorted(inOrder);
  // Kept in this order, the next frame's list is sorted already unless something has moved.
  _overlays.clear();
  for (size_t i = 0; i < inOrder.size(); ++i) {
    records.positionOfSlot[inOrder[i].slot] = static_cast<uint32_t>(i);
    if (inOrder[i].space == DrawPlace::Space::Overlay) _overlays.push_back(i);
  }
}

bool DrawList::DrawsEarlier(const DrawRecord& first, const DrawRecord& second) {
  return first.layerAndOrder != second.layerAndOrder ? first.layerAndOrder < second.layerAndOrder
                                                     : first.instanceId < second.instanceId;
}

// The records come in last frame's order, and most things move a little or not at all: those that now stand
// out of order are taken out, sorted alone and merged back, which costs little more than a pass.
void DrawList::SortNearlySorted(std::vector<DrawRecord>& entries) {
  const size_t count = entries.size();
  _moved.clear();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const DrawRecord& entry = entries[i];
    const bool belowLast = kept > 0 && DrawsEarlier(entry, entries[kept - 1]);
    // One that jumped ahead would otherwise push out every entry up to where it now belongs.
    const bool aboveNext = !belowLast && i + 1 < count && DrawsEarlier(entries[i + 1], entry) &&
                           (kept == 0 || !DrawsEarlier(entries[i + 1], entries[kept - 1]));
    if (belowLast || aboveNext) {
      _moved.push_back(entry);
    } else {
      if (kept != i) entries[kept] = entry;
      ++kept;
    }
  }
  if (_moved.size() > count / 4) {
    std::ranges::copy(_moved, entries.begin() + static_cast<ptrdiff_t>(kept));
    std::ranges::sort(entries, DrawsEarlier);
    return;
  }
  std::ranges::sort(_moved, DrawsEarlier);
  // From the back, into the room that the moved ones left.
  size_t out = count, fromKept = kept, fromMoved = _moved.size();
  while (fromMoved > 0) {
    if (fromKept > 0 && DrawsEarlier(_moved[fromMoved - 1], entries[fromKept - 1])) {
      entries[--out] = entries[--fromKept];
    } else {
      entries[--out] = _moved[--fromMoved];
    }
  }
}

void DrawList::DrawWorld(const Camera& camera, Batcher& batcher) const {
  const Matrix4x4 worldToScreen = camera.GetWorldToScreen();
  const Vector3 forward(worldToScreen[0].z, worldToScreen[1].z, worldToScreen[2].z);
  const int mask = camera.GetCullingMask();
  const bool subtreeOnly = camera.IsSubtreeOnly();
  const float nearPlane = camera.GetNearClipPlane(), farPlane = camera.GetFarClipPlane();
  const auto sees = [&](const DrawRecord& record) {
    if (!record.drawable) return false;
    if (record.space != DrawPlace::Space::World) return record.onlyCamera == &camera;
    if (!IsInMask(record.objectLayer, mask)) return false;
    if (subtreeOnly || record.onlyCamera) return record.onlyCamera == &camera;
    const float distance = glm::dot(forward, record.transform->GetPosition()) + worldToScreen[3].z;
    return distance >= nearPlane && distance <= farPlane;
  };
  const std::vector<DrawRecord>& inOrder = records.inOrder;
  for (size_t i = 0; i < inOrder.size(); ++i) {
    // Besides the records, the pass reads each one's transform and its parent's, on which its world matrix
    // depends; its sprite, texture and material are few.
    if (i + kRecordsAhead < inOrder.size()) PrefetchObject(&inOrder[i + kRecordsAhead]);
    if (i + kTransformsAhead < inOrder.size()) PrefetchPlacementOf(inOrder[i + kTransformsAhead].transform);
    // A record that stopped since the list was collected may point at a transform that is gone.
    if (i + kParentsAhead < inOrder.size() && inOrder[i + kParentsAhead].drawable) {
      if (const Transform* transform = inOrder[i + kParentsAhead].transform) {
        PrefetchPlacementOf(transform->GetParent());
      }
    }
    const DrawRecord& record = inOrder[i];
    if (!sees(record)) continue;
    RunGuarded([&] {
      if (record.hasQuad) {
        DrawQuadOf(record, batcher);
      } else {
        record.drawable->Draw(batcher);
      }
    });
  }
}

void DrawList::DrawOverlays(Batcher& batcher) const {
  for (const size_t position : _overlays) {
    const DrawRecord& record = records.inOrder[position];
    if (!record.drawable) continue;
    RunGuarded([&] {
      if (record.hasQuad) {
        DrawQuadOf(record, batcher);
      } else {
        record.drawable->Draw(batcher);
      }
    });
  }
}

}  // namespace lantern
