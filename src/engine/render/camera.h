// An orthographic view of the world.
#pragma once

#include <optional>

#include "engine/render/render_texture.h"
#include "engine/scene/holon.h"

namespace lantern {

// Looks along its z axis and fills its whole target. Screen points are pixels from the target's lower left.
class Camera final : public Component {
 public:
  static constexpr std::string_view kMainTag = "MainCamera";

  // The first enabled camera whose object has kMainTag, or null.
  static Camera* Main();
  // Makes the object "Main Camera" at the origin. It clears to black and skips the UI layer.
  static Camera* CreateMain();
  // The enabled ones, in the order in which they were enabled.
  static std::span<Camera* const> All();

  // Half the height of what it sees. Until it is set, one unit is one pixel whatever the target's size.
  float GetOrthographicSize() const;
  void SetOrthographicSize(float size) { _size = size; }

  // It draws objects whose origin lies between these distances.
  float GetNearClipPlane() const { return _near; }
  void SetNearClipPlane(float distance) { _near = distance; }
  float GetFarClipPlane() const { return _far; }
  void SetFarClipPlane(float distance) { _far = distance; }

  // One bit for each object layer that it draws.
  int GetCullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }
  // Cameras draw in rising depth, those with a texture first.
  float GetDepth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  // Clears its texture; the screen is cleared once, by the first camera that draws on it.
  Color GetBackgroundColor() const { return _background; }
  void SetBackgroundColor(Color color) { _background = color; }
  // Null for the screen.
  RenderTexture* GetTargetTexture() const { return _target.Get(); }
  void SetTargetTexture(RenderTexture* texture) { _target = texture; }

  // Such a camera draws only what lies under its own object, in that object's local space and at any
  // distance. No other camera draws those things.
  bool IsSubtreeOnly() const { return _subtreeOnly; }
  void SetSubtreeOnly(bool subtreeOnly) { _subtreeOnly = subtreeOnly; }

  int GetPixelWidth() const;
  int GetPixelHeight() const;
  // A screen point's z is the distance in front of the camera.
  Matrix4x4 GetWorldToScreen() const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return GetWorldToScreen() * Vector4(world, 1); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // Draws into its texture now, enabled or not.
  void Render();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static const Kind& kKind;

  float GetPixelsPerUnit() const;

  std::optional<float> _size;
  float _near = -10000;
  float _far = 10000;
  float _depth = 0;
  int _cullingMask = ~0;
  Color _background;
  Ref<RenderTexture> _target;
  bool _subtreeOnly = false;
};

// Beside a camera and enabled, it changes the saturation of all that the camera draws: 0 is grey, 1
// unchanged.
class ColorCurves final : public Component {
 public:
  float GetSaturation() const { return _saturation; }
  void SetSaturation(float saturation) { _saturation = saturation; }

 private:
  float _saturation = 1;
};

}  // namespace lantern
