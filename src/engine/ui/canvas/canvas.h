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

// A canvas below another is nested: it has its root's mode, camera and scale, and is drawn in its place in
// the hierarchy unless it overrides sorting. A disabled canvas hides all that is below it. A root canvas in
// screen space drives its own rectangle, and gives it back when it stops being one.
class Canvas final : public Component, public Drawable {
 public:
  // The nearest active and enabled one, on the element or above it.
  static Canvas* FindFor(const Transform& element);
  // The roots and the canvases that override sorting, from the bottom up. Valid until the next call.
  static std::span<Canvas* const> InDrawOrder();
  // For the canvas update: has every root canvas follow the screen and its camera.
  static void FollowScreen();

  bool IsRootCanvas() const { return GetParentCanvas() == nullptr; }
  Canvas* GetRootCanvas() const;
  // The nearest one above, enabled or not.
  Canvas* GetParentCanvas() const;

  RenderMode GetRenderMode() const { return GetRootCanvas()->_renderMode; }
  void SetRenderMode(RenderMode mode);
  Camera* GetWorldCamera() const;
  void SetWorldCamera(Camera* camera);
  float GetPlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance);
  // In overlay mode, and in camera mode without a camera.
  bool IsOverlay() const;
  // What pointers are seen through: null for an overlay, else the canvas's camera or the main one.
  Camera* GetEventCamera() const;
  // The pixels that it is drawn into.
  Rect GetPixelRect() const;

  float GetScaleFactor() const { return GetRootCanvas()->_scaleFactor; }
  void SetScaleFactor(float factor);
  float GetReferencePixelsPerUnit() const { return GetRootCanvas()->_referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float pixels);
  // A nested canvas follows its parent unless it overrides this.
  bool IsPixelPerfect() const;
  void SetPixelPerfect(bool pixelPerfect);
  bool GetOverridePixelPerfect() const { return _overridePixelPerfect; }
  void SetOverridePixelPerfect(bool override);

  bool GetOverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool override);
  int GetSortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  int GetSortingLayerId() const { return _sortingLayerId; }
  void SetSortingLayerId(int id);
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
  void OnParentChanged() override;

 private:
  // What driving the rectangle overwrites.
  struct Placement {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Vector3 position, scale;
    Quaternion rotation;
  };

  static const Kind& kKind;

  void DriveRect();
  void ReleaseRect();
  void NotifyChanged();

  CanvasContent _content;
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> _worldCamera;
  float _planeDistance = 100;
  float _scaleFactor = 1;
  float _referencePixelsPerUnit = 100;
  int _sortingOrder = 0;
  int _sortingLayerId = 0;
  bool _pixelPerfect = false;
  bool _overridePixelPerfect = false;
  bool _overrideSorting = false;
  std::optional<Placement> _ownPlacement;  // while the rectangle is driven

  // Stored for scripts; nothing acts on them.
  int _targetDisplay = 0;
  float _normalizedSortingGridSize = 0.1f;
  enum class ShaderChannels {} _additionalShaderChannels{};
};

}  // namespace lantern
