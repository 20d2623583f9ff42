// A graphic's life cycle, dirty flags and rebuild. How it is masked, clipped and hit is in
// graphic_masking.cpp.
#include "engine/ui/graphics/graphic.h"

#include <glm/common.hpp>

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/graphics/mesh_effect.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace lantern {
namespace {

// Null gives false, so callers may pass on what GetCanvas returns unchecked and use the canvas
// once this is true.
bool SnapsToPixels(const Canvas* canvas) {
  return canvas && canvas->IsPixelPerfect() && canvas->GetRenderMode() != RenderMode::WorldSpace &&
         canvas->GetScaleFactor() != 0;
}

// Goes to the screen, rounds there and comes back. Adding a half before the floor rounds halves
// upwards on both sides of zero: 10.5 becomes 11 and -0.5 becomes 0. A point that cannot be mapped
// back stays as it was.
Vector2 SnapToPixel(const Transform& element, Vector2 point, Camera* camera) {
  const Vector2 pixel = glm::floor(WorldToScreenPoint(element.TransformPoint({point, 0}), camera) + 0.5f);
  return ScreenToLocalPoint(element, pixel, camera).value_or(point);
}

}  // namespace

// "ownMaterial" and "material" share a setter but read differently: the first is null while none
// is set, the second falls back on the default. Defaults(true) supplies useRgb, since a pointer to
// a member function does not carry C++ default arguments.
const Kind& Graphic::kKind =
    Describe<Graphic, Component>("Graphic")
        .Requires<RectTransform>()
        .Requires<CanvasRenderer>()
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::IsRaycastTarget, &Graphic::SetRaycastTarget)
        .Property("maskable", &Graphic::IsMaskable, &Graphic::SetMaskable)
        .Property("ownMaterial", &Graphic::GetOwnMaterial, &Graphic::SetMaterial)
        .Derived("material", &Graphic::GetMaterial, &Graphic::SetMaterial)
        .Derived("onCullStateChanged", &Graphic::GetOnCullStateChanged, &Graphic::SetOnCullStateChanged)
        .ReadOnly("depth", &Graphic::GetDepth)
        .ReadOnly("rectTransform", &Graphic::GetRectTransform)
        .ReadOnly("canvas", &Graphic::GetCanvas)
        .ReadOnly("canvasRenderer", &Graphic::GetCanvasRenderer)
        .ReadOnly("defaultMaterial", &Graphic::GetDefaultMaterial)
        .ReadOnly("materialForRendering", &Graphic::GetMaterialForRendering)
        .ReadOnly("mainTexture", &Graphic::GetMainTexture)
        .Method("GetModifiedMaterial", &Graphic::GetModifiedMaterial)
        .Method("Cull", &Graphic::Cull)
        .Method("SetClipRect", &Graphic::SetClipRect)
        .Method("RecalculateClipping", &Graphic::RecalculateClipping)
        .Method("RecalculateMasking", &Graphic::RecalculateMasking)
        .Method("SetAllDirty", &Graphic::SetAllDirty)
        .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
        .Method("OnCullingChanged", &Graphic::OnCullingChanged)
        .Method("Rebuild", &Graphic::Rebuild)
        .Method("LayoutComplete", &Graphic::LayoutComplete)
        .Method("GraphicUpdateComplete", &Graphic::GraphicUpdateComplete)
        .Method("SetNativeSize", &Graphic::SetNativeSize)
        .Method("Raycast", &Graphic::Raycast)
        .Method("PixelAdjustPoint", &Graphic::PixelAdjustPoint)
        .Method("GetPixelAdjustedRect", &Graphic::GetPixelAdjustedRect)
        .Method("CrossFadeColor", &Graphic::CrossFadeColor, Defaults(true))
        .Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha)
        .Method("RegisterDirtyLayoutCallback", &Graphic::RegisterDirtyLayoutCallback)
        .Method("UnregisterDirtyLayoutCallback", &Graphic::UnregisterDirtyLayoutCallback)
        .Method("RegisterDirtyVerticesCallback", &Graphic::RegisterDirtyVerticesCallback)
        .Method("UnregisterDirtyVerticesCallback", &Graphic::UnregisterDirtyVerticesCallback)
        .Method("RegisterDirtyMaterialCallback", &Graphic::RegisterDirtyMaterialCallback)
        .Method("UnregisterDirtyMaterialCallback", &Graphic::UnregisterDirtyMaterialCallback);

Material* Graphic::GetMaterial() const { return _material ? _material.Get() : GetDefaultMaterial(); }

void Graphic::SetMaterial(Material* material) {
  if (_material.Get() == material) return;
  _material = material;
  SetMaterialDirty();
}

Texture* Graphic::GetMainTexture() const { return GetMaterialTexture(); }

Texture* Graphic::GetMaterialTexture() const {
  Texture* texture = GetMaterial()->GetMainTexture();
  return texture ? texture : Texture::White();
}

Canvas* Graphic::GetCanvas() const { return Canvas::FindFor(*GetTransform()); }

// Looked up on first use and then kept, which is why the field is mutable. This may add a
// component to the object, so code that must not do so tests _renderer itself.
CanvasRenderer* Graphic::GetCanvasRenderer() const {
  if (!_renderer) _renderer = GetHolon()->GetOrAddComponent<CanvasRenderer>();
  return _renderer.Get();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
  if (!IsActiveAndEnabled()) return;
  LayoutRebuilder::MarkForRebuild(GetRectTransform());
  _onDirtyLayout.Invoke();
}

void Graphic::SetVerticesDirty() {
  if (!IsActiveAndEnabled()) return;
  QueueMeshRebuild();
  _onDirtyVertices.Invoke();
}

void Graphic::SetMaterialDirty() {
  if (!IsActiveAndEnabled()) return;
  _materialDirty = true;
  QueueGraphicRebuild(*this);
  _onDirtyMaterial.Invoke();
}

void Graphic::QueueMeshRebuild() {
  if (!IsActiveAndEnabled()) return;
  _verticesDirty = true;
  QueueGraphicRebuild(*this);
}

void Graphic::Rebuild(RebuildStage stage) {
  // A culled graphic returns with its dirty flags still set. OnCullingChanged finds them when it
  // shows again and queues the rebuild that was put off here.
  if (stage != RebuildStage::PreRender || !IsActiveAndEnabled() || GetCanvasRenderer()->IsCulled()) return;
  // Each flag is cleared before its update runs, so a change made during the update marks the
  // graphic again instead of being lost.
  if (std::exchange(_verticesDirty, false)) UpdateGeometry();
  if (std::exchange(_materialDirty, false)) UpdateMaterial();
}

void Graphic::UpdateMaterial() {
  if (!IsActiveAndEnabled()) return;
  // Left to the material, a texture that is set on it later shows at once.
  Texture* texture = GetMainTexture();
  GetCanvasRenderer()->SetMaterial(GetMaterial(), texture == GetMaterialTexture() ? nullptr : texture);
}

void Graphic::UpdateGeometry() {
  // Taken out while in use, since one graphic's rebuild may start another's.
  static MeshBuilder spare;
  // A builder that comes back from `spare` still holds the mesh of its last user, hence the Clear.
  MeshBuilder builder = std::move(spare);
  builder.Clear();

  const Rect& rect = GetRectTransform()->GetRect();
  // A rectangle of negative size gets no mesh of its own, but the effects still run and the result
  // is still handed over, so the old mesh does not stay on screen.
  if (rect.width >= 0 && rect.height >= 0) OnPopulateMesh(builder);
  // Goes by index and reads the size anew each turn, since an effect may add or remove components,
  // which could invalidate an iterator.
  for (size_t i = 0; i < GetHolon()->Components().size(); ++i) {
    auto* effect = GetHolon()->Components()[i]->As<MeshEffect>();
    if (effect && effect->IsActiveAndEnabled()) effect->ModifyMesh(builder);
  }
  // An effect may have destroyed this graphic, and GetCanvasRenderer must not be asked for a
  // renderer then.
  if (!IsDestroyed()) GetCanvasRenderer()->SetMesh(builder.GetMesh());
  spare = std::move(builder);
}

void Graphic::OnPopulateMesh(MeshBuilder& builder) {
  builder.AddRect(GetPixelAdjustedRect(), {0, 0, 1, 1}, Color32::From(_color));
}

// The size delta is added to the span between the anchors, so it equals the size once they
// coincide. With anchors 800 apart, a delta of 100 would give 900.
void Graphic::ResizeTo(Vector2 size) {
  RectTransform& rect = *GetRectTransform();
  rect.SetAnchorMax(rect.GetAnchorMin());
  rect.SetSizeDelta(size);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
  const Canvas* canvas = GetCanvas();
  return SnapsToPixels(canvas) ? SnapToPixel(*GetTransform(), point, canvas->GetEventCamera()) : point;
}

// The corners snap separately, so the size may change as well: at one unit per pixel, edges at
// 10.4 and 20.6 become 10 and 21, and a width of 10.2 becomes 11.
Rect Graphic::GetPixelAdjustedRect() const {
  const Rect& rect = GetRectTransform()->GetRect();
  if (!SnapsToPixels(GetCanvas())) return rect;
  return Rect::FromCorners(PixelAdjustPoint(rect.Min()), PixelAdjustPoint(rect.Max()));
}

void Graphic::FollowPixelGrid() {
  const uint32_t version = GetTransform()->GetWorldVersion();
  // The exchange stands first so that the version is stored even on a canvas that does not snap.
  // Moving is no change to the graphic itself, so the mesh is queued without telling the dirty
  // callbacks.
  if (std::exchange(_snappedVersion, version) != version && SnapsToPixels(GetCanvas())) QueueMeshRebuild();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb) {
  GetCanvasRenderer()->FadeColor(target, duration, ignoreTimeScale, useAlpha, useRgb);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The black is not used, because useRgb is false and the fade touches alpha alone.
  CrossFadeColor({0, 0, 0, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::OnEnable() {
  CanvasContent::InvalidateAll();
  RecalculateClipping();
  SetAllDirty();
}

void Graphic::OnDisable() {
  CanvasContent::InvalidateAll();
  // Marked directly, since SetLayoutDirty does nothing for a graphic that is no longer active, and
  // the layout around it still has to close the gap.
  LayoutRebuilder::MarkForRebuild(GetRectTransform());
  RecalculateClipping();
}

// Runs while the old parent is still in place, so that the layout being left is rebuilt.
// OnParentChanged then marks the new one.
void Graphic::OnBeforeParentChanged() {
  if (IsActiveAndEnabled()) LayoutRebuilder::MarkForRebuild(GetRectTransform());
}

void Graphic::OnParentChanged() {
  if (!IsActiveAndEnabled()) return;
  CanvasContent::InvalidateAll();
  RecalculateClipping();
  SetAllDirty();
}

void Graphic::OnRectChanged() {
  SetVerticesDirty();
  // While layout is being rebuilt, the new rectangle may be its own result, and marking it again
  // would ask for another rebuild each time.
  if (!IsRebuildingLayout()) SetLayoutDirty();
}

void Graphic::OnCanvasChanged() {
  if (!IsActiveAndEnabled()) return;
  RecalculateClipping();
  QueueMeshRebuild();
  LayoutRebuilder::MarkForRebuild(GetRectTransform());
}

}  // namespace lantern
