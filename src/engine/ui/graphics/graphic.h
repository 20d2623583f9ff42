// The base of everything that a canvas draws.
#pragma once

#include "engine/base/event.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/graphics/mesh_builder.h"

namespace lantern {

class Camera;
class Canvas;
class RectMask2D;

// On its own it fills its rectangle with its colour. Changes only mark it dirty; the canvas update rebuilds
// it.
class Graphic : public Component, public CanvasElement {
 public:
  using CullStateEvent = Event<bool>;
  using DirtyCallback = Callback<void()>;

  Color GetColor() const { return _color; }
  virtual void SetColor(Color color) { ChangeMesh(_color, color); }
  bool IsRaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  // Whether stencil masks and rectangle masks above it act on it.
  bool IsMaskable() const { return _maskable; }
  void SetMaskable(bool maskable);

  // The default material while none is set.
  virtual Material* GetMaterial() const;
  void SetMaterial(Material* material);
  Material* GetDefaultMaterial() const { return Material::DefaultUi(); }
  // What masking makes of the material: that is what it is drawn with.
  Material* GetMaterialForRendering();
  Material* GetModifiedMaterial(Material* baseMaterial);
  virtual Texture* GetMainTexture() const;

  // The nearest active and enabled one, on this object or above it.
  Canvas* GetCanvas() const;
  CanvasRenderer* GetCanvasRenderer() const;
  int GetDepth() const { return GetCanvasRenderer()->GetDepth(); }

  // An inactive graphic marks nothing and calls no callback.
  virtual void SetAllDirty();
  virtual void SetLayoutDirty();
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  void RegisterDirtyLayoutCallback(DirtyCallback callback) {
    _onDirtyLayout.AddListener(std::move(callback));
  }
  void UnregisterDirtyLayoutCallback(const DirtyCallback& callback) {
    _onDirtyLayout.RemoveListener(callback);
  }
  void RegisterDirtyVerticesCallback(DirtyCallback callback) {
    _onDirtyVertices.AddListener(std::move(callback));
  }
  void UnregisterDirtyVerticesCallback(const DirtyCallback& callback) {
    _onDirtyVertices.RemoveListener(callback);
  }
  void RegisterDirtyMaterialCallback(DirtyCallback callback) {
    _onDirtyMaterial.AddListener(std::move(callback));
  }
  void UnregisterDirtyMaterialCallback(const DirtyCallback& callback) {
    _onDirtyMaterial.RemoveListener(callback);
  }

  void Rebuild(RebuildStage stage) override;
  // Hands material and texture to the renderer.
  virtual void UpdateMaterial();
  virtual void SetNativeSize() {}

  // Clip rectangles are in the space of the root canvas.
  void Cull(const Rect& clipRect, bool validRect);
  void SetClipRect(const Rect& clipRect, bool validRect);
  void OnCullingChanged();
  void RecalculateClipping();
  void RecalculateMasking();
  // For rectangle masks: one has decided whether it shows, or has let go of it.
  void SetCulled(bool culled);
  void ReleaseClipping();
  // How it is drawn below that many stencil masks.
  Stencil GetStencil(uint8_t masksAbove) const;
  // Raised with true when the graphic is culled and with false when it shows again. May be null.
  std::shared_ptr<CullStateEvent> GetOnCullStateChanged();
  void SetOnCullStateChanged(std::shared_ptr<CullStateEvent> event) {
    _onCullStateChanged = std::move(event);
  }

  // Whether the filters on and above this object let the screen point through. The rectangle is not tested.
  bool Raycast(Vector2 screenPoint, Camera* eventCamera);

  // These snap to screen pixels on a pixel-perfect canvas, and change nothing on any other.
  Vector2 PixelAdjustPoint(Vector2 point) const;
  Rect GetPixelAdjustedRect() const;
  // For the canvas: has the mesh snap again if the graphic has moved.
  void FollowPixelGrid();

  // These fade the renderer's tint; the colour keeps its value.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  void OnEnable() override;
  void OnDisable() override;
  void OnBeforeParentChanged() override;
  void OnParentChanged() override;
  void OnRectChanged() override;
  // A canvas above has come, gone, or changed how it scales, snaps or sorts.
  void OnCanvasChanged();

 protected:
  // Fills the builder, which starts empty.
  virtual void OnPopulateMesh(MeshBuilder& builder);
  // Builds the mesh, runs the effects on it and hands it to the renderer. A graphic whose mesh comes from
  // outside overrides this to do nothing.
  virtual void UpdateGeometry();
  // Has the mesh rebuilt without telling the dirty callbacks.
  void QueueMeshRebuild();
  // Collapses the anchors and sets the size.
  void ResizeTo(Vector2 size);
  // The material that was set, or null.
  Material* GetOwnMaterial() const { return _material.Get(); }
  // The main texture of the material, or else the white one.
  Texture* GetMaterialTexture() const;

  // For setters: stores a value that differs, and marks what depends on it.
  template <class T>
  void ChangeMesh(T& field, const T& value) {
    if (std::exchange(field, value) != value) SetVerticesDirty();
  }

 private:
  static const Kind& kKind;

  Color _color = Color::White();
  Ref<Material> _material;
  mutable Handle<CanvasRenderer> _renderer;
  Handle<RectMask2D> _clipper;
  Event<> _onDirtyLayout;
  Event<> _onDirtyVertices;
  Event<> _onDirtyMaterial;
  std::optional<std::shared_ptr<CullStateEvent>> _onCullStateChanged;  // made when it is first asked for
  uint32_t _snappedVersion = 0;
  bool _raycastTarget = true;
  bool _maskable = true;
  bool _verticesDirty = false;
  bool _materialDirty = false;
};

}  // namespace lantern
