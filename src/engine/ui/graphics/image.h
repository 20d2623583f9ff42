// A graphic that draws a sprite: whole, sliced, tiled or in part.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/canvas/raycast_filter.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_input.h"

namespace lantern {

class Image : public Graphic, public LayoutInput, public RaycastFilter {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Sprite* GetSprite() const { return _sprite.Get(); }
  void SetSprite(Sprite* sprite);
  // The sprite that is drawn: the override while there is one, else the image's own.
  Sprite* GetOverrideSprite() const { return _overrideSprite ? _overrideSprite.Get() : _sprite.Get(); }
  void SetOverrideSprite(Sprite* sprite);

  Type GetType() const { return _type; }
  void SetType(Type type);
  bool GetPreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { ChangeMesh(_preserveAspect, preserve); }
  bool GetFillCenter() const { return _fillCenter; }
  void SetFillCenter(bool fill) { ChangeMesh(_fillCenter, fill); }

  FillMethod GetFillMethod() const { return _fillMethod; }
  // Another method starts at origin 0.
  void SetFillMethod(FillMethod method);
  float GetFillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool GetFillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { ChangeMesh(_fillClockwise, clockwise); }
  // Horizontal: left, right. Vertical: bottom, top. 90 degrees: the corners, clockwise from the bottom left.
  // 180 degrees: bottom, left, top, right. 360 degrees: bottom, right, top, left.
  int GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { ChangeMesh(_fillOrigin, origin); }
  // Brings an origin that the method does not have back to 0.
  void NormalizeFill();

  // Points where the sprite's alpha is below this take no hits.
  float GetAlphaHitTestMinimumThreshold() const { return _alphaHitThreshold; }
  void SetAlphaHitTestMinimumThreshold(float threshold) { _alphaHitThreshold = threshold; }
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  bool HasBorder() const;
  // The sprite's pixels in one unit of the canvas.
  float GetPixelsPerUnit() const;

  Texture* GetMainTexture() const override;
  void SetNativeSize() override;

  float GetMinWidth() override { return 0; }
  float GetMinHeight() override { return 0; }
  float GetPreferredWidth() override { return GetPreferredSize().x; }
  float GetPreferredHeight() override { return GetPreferredSize().y; }

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override;

 private:
  Vector2 GetPreferredSize() const;
  void ChangeSprite(Ref<Sprite>& field, Sprite* sprite);

  Ref<Sprite> _sprite;
  Ref<Sprite> _overrideSprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1;
  int _fillOrigin = 0;
  float _alphaHitThreshold = 0;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  bool _fillClockwise = true;
};

}  // namespace lantern
