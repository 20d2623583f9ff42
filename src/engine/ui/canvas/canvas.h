// The surface that the graphics below it are drawn on: over the screen, in front of a camera, or in the
// world.
#pragma once

#include <optional>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas_content.h"

namespace lantern {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A canvas below another is nested: it is drawn and hit in its root's mode, in its place in the hierarchy
// unless it overrides sorting, and a setting that it leaves at the default is its parent's. A disabled canvas
// hides all that is below it. A root canvas in screen space drives its own rectangle, and gives it back when
// it stops being one.
class Canvas final : public Component, public Drawable {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // The nearest active and enabled one, on the element or above it.
  static Canvas* FindFor(const Transform& element);
  // The roots and the canvases that override sorting, from the bottom up. Valid until the next call.
  static std::span<Canvas* const> InDrawOrder();
  // For the canvas update: has every root canvas follow the screen and its camera.
  static void FollowScreen();
  // Likewise: has the graphics that moved on a pixel-perfect canvas snap again.
  static void FollowPixelGrid();
  // Whether the object has a canvas that overrides sorting. The masks above such an object do not reach it.
  static bool SortsApart(const Holon& holon);

  bool IsRootCanvas() const { return GetParentCanvas() == nullptr; }
  Canvas* GetRootCanvas() const;
  // The nearest one above, enabled or not.
  Canvas* GetParentCanvas() const;

  RenderMode GetRenderMode() const { return Inherit(&Canvas::_renderMode, RenderMode::ScreenSpaceOverlay); }
  void SetRenderMode(RenderMode mode) { Change(_renderMode, mode); }
  Camera* GetWorldCamera() const { return Inherit(&Canvas::_worldCamera, Handle<Camera>()).Get(); }
  void SetWorldCamera(Camera* camera) { Change(_worldCamera, Handle(camera)); }
  float GetPlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance) { _planeDistance = distance; }
  // In overlay mode, and in camera mode without a camera.
  bool IsOverlay() const;
  // What pointers are seen through: null for an overlay, else the canvas's camera or the main one.
  Camera* GetEventCamera() const;
  // The pixels that it is drawn into.
  Rect GetPixelRect() const;

  float GetScaleFactor() const { return Inherit(&Canvas::_scaleFactor, 1.0f); }
  void SetScaleFactor(float factor) { Change(_scaleFactor, factor); }
  float GetReferencePixelsPerUnit() const {
    return Inherit(&Canvas::_referencePixelsPerUnit, kDefaultPixelsPerUnit);
  }
  void SetReferencePixelsPerUnit(float pixels) { Change(_referencePixelsPerUnit, pixels); }
  // What is in force: its own flag, or its parent's unless it overrides that.
  bool IsPixelPerfect() const;
  bool GetPixelPerfect() const { return _pixelPerfect; }
  void SetPixelPerfect(bool pixelPerfect) { Change(_pixelPerfect, pixelPerfect); }
  bool GetOverridePixelPerfect() const { return _overridePixelPerfect; }
  void SetOverridePixelPerfect(bool overrides) { Change(_overridePixelPerfect, overrides); }

  bool GetOverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool overrides) { Change(_overrideSorting, overrides); }
  int GetSortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  int GetSortingLayerId() const { return _sortingLayerId; }
  void SetSortingLayerId(int id) { _sortingLayerId = id; }
  std::string GetSortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int GetSortingLayerValue() const;
  // Its place among the canvases that are drawn, from 0 at the bottom.
  int GetRenderOrder() const;
  // The nearest canvas, this one included, that is a root or overrides sorting.
  Canvas* GetSortingCanvas() const;

  std::span<const CanvasContent::Item> Items() { return _content.Items(*this); }
  DrawPlace GetDrawPlace() const override;
  void Draw(Batcher& batcher) override { _content.Draw(*this, batcher); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // So that a move which keeps the world placement keeps the canvas's own, not the screen's.
  void OnBeforeParentChanged() override { ReleaseRect(); }
  void OnParentChanged() override;

 private:
  // What driving the rectangle overwrites.
  struct Placement {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Vector3 position, scale;
    Quaternion rotation;
  };

  struct WorldPlacement {
    Vector3 position;
    Quaternion rotation;
    float scale = 0;
    bool operator==(const WorldPlacement&) const = default;
  };

  static const Kind& kKind;

  template <class T>
  T Inherit(T Canvas::*setting, T byDefault) const {
    const Canvas* parent = this->*setting == byDefault ? GetParentCanvas() : nullptr;
    return parent ? parent->Inherit(setting, byDefault) : this->*setting;
  }
  template <class T>
  void Change(T& field, T value) {
    if (std::exchange(field, value) != value) NotifyChanged();
  }

  void UpdateRect();
  void DriveRect();
  void ReleaseRect();
  void NotifyChanged();

  CanvasContent _content;
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> _worldCamera;
  float _planeDistance = 100;
  float _scaleFactor = 1;
  float _referencePixelsPerUnit = kDefaultPixelsPerUnit;
  int _sortingOrder = 0;
  int _sortingLayerId = 0;
  bool _pixelPerfect = false;
  bool _overridePixelPerfect = false;
  bool _overrideSorting = false;
  std::optional<Placement> _ownPlacement;  // while the rectangle is driven
  WorldPlacement _drivenTo;
  uint32_t _drivenVersion = 0;

  // Stored for scripts; nothing acts on them.
  int _targetDisplay = 0;
  float _normalizedSortingGridSize = 0.1f;
  enum class ShaderChannels {} _additionalShaderChannels{};
};

}  // namespace lantern
