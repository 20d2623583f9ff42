// The curve-driven tweens, each of which maps its clock's value onto one property of an element.
#pragma once

#include "engine/math/types.h"
#include "engine/ui/graphics/graphic.h"
#include "widgets/curve_tweens/simple_curve_tween_base.h"

namespace lantern {

// The target's anchored position goes from `begin` towards `end`.
class SimpleCurveTweenAnchoredPosition final : public SimpleCurveTweenBase {
 public:
  bool IsInvalid() override { return SimpleCurveTweenBase::IsInvalid() || !target; }
  void Init() override;
  void UpdateValue(float val) override;
  void SetBegin(float x, float y) { begin = {x, y}; }
  void SetEnd(float x, float y) { end = {x, y}; }

  Handle<RectTransform> target;
  Vector2 begin;
  Vector2 end;
  Vector2 current;
  bool changeX = false;
  float deltaX = 0;
  bool changeY = false;
  float deltaY = 0;
};

// The target's colour goes from its own towards `end`; the only tween that stops at its end.
class SimpleCurveTweenColor final : public SimpleCurveTweenBase {
 public:
  bool IsInvalid() override { return SimpleCurveTweenBase::IsInvalid() || !target; }
  void Init() override;
  void UpdateValue(float val) override;
  void SetEnd(float r, float g, float b, float a) { end = {r, g, b, a}; }

  Handle<Graphic> target;
  Color end = Color::White();
  Color current;
  Color begin;
  bool changeRed = false;
  bool changeGreen = false;
  bool changeBlue = false;
  bool changeAlpha = false;
};

// The element's own local position moves by `end`, which is a displacement.
class SimpleCurveTweenMove final : public SimpleCurveTweenBase {
 public:
  void Init() override;
  void UpdateValue(float val) override;
  void SetEnd(float x, float y, float z) { end = {x, y, z}; }

  Vector3 end;
  Vector3 current;
  Vector3 begin;
  bool changeX = false;
  bool changeY = false;
  bool changeZ = false;
};

// The element's own rotation turns by `end` degrees about each axis whose end differs from its start.
class SimpleCurveTweenRotation final : public SimpleCurveTweenBase {
 public:
  void Init() override;
  void UpdateValue(float val) override;
  void SetEnd(float x, float y, float z) { end = {x, y, z}; }

  Vector3 end;
  Vector3 begin;
  Vector3 current;
  bool changeX = false;
  bool changeY = false;
  bool changeZ = false;
};

// The axes that `type` names take the clock's value itself as their scale.
class SimpleCurveTweenScale final : public SimpleCurveTweenBase {
 public:
  enum ScaleType { Both, X, Y, Z, X_Y, X_Z, Y_Z };

  void Init() override;
  void UpdateValue(float val) override;
  void SetType(int nType) { type = nType; }

  int type = Both;
  Vector3 current;
};

// The target's size goes from its own towards `end`.
class SimpleCurveTweenSize final : public SimpleCurveTweenBase {
 public:
  bool IsInvalid() override { return SimpleCurveTweenBase::IsInvalid() || !target; }
  void Init() override;
  void UpdateValue(float val) override;
  void SetEnd(float x, float y) { end = {x, y}; }

  Handle<RectTransform> target;
  Vector2 end;
  Vector2 current;
  Vector2 begin;
  bool changeX = false;
  float deltaX = 0;
  bool changeY = false;
  float deltaY = 0;
};

}  // namespace lantern
