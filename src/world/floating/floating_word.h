// A combat number that rises, pops or flies from a unit by one of three fixed tween sequences.
#pragma once

#include "engine/base/callback.h"
#include "engine/base/handle.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace lantern {

class FloatingWord;
class Text;

// Told once, with the pool key and the word, when a word has finished.
using FloatingWordCallBack = Callback<void(std::string, FloatingWord*)>;

// Its view fills the fields and activates it; activation starts the sequence that `Type` selects. A word of
// an unknown type stays where it was placed and never finishes.
class FloatingWord final : public Component {
 public:
  void OnEnable() override;
  void OnDestroy() override { floatingWordCallBack = {}; }

  // Destroys the word's object.
  void Dispose();

  Handle<Text> floatingWordtext;
  std::string content;
  float worldPosX = 0;  // world pixels, y down
  float worldPosY = 0;
  float Hight = 0;  // added to the screen y of the world point
  float speed = 1;  // every duration is divided by it
  int Type = 0;
  float ScalingRatio = 1;
  float startX = 0;
  float startY = 0;
  float MaxMinOneValueProportion = 1;  // the critical family's peak scale
  float MaxMinTwoValueProportion = 1;  // and its final one
  float MaxMinStayTime = 0;
  std::string path;  // the pool key
  FloatingWordCallBack floatingWordCallBack;

 private:
  using Step = void (FloatingWord::*)();

  // The stages, each started when the driving tween of the one before ends.
  void FloatingGlide();
  void FloatingTweenerOneOnComplete();
  void FloatingTweenerTwoOnComplete();
  void MaxMinGlide();
  void MaxMinTweenerOneOnComplete();
  void MaxMinTweenerTwoOnComplete();
  void HitGlide();
  void HitTweenerOneOnComplete();
  void FloatingWordEndOnComplete();

  Vector3 GetterPostion() const;
  void SetterPostion(Vector3 position);
  float GetterAlpha() const;
  void SetterAlpha(float alpha);
  Vector3 StartPlus(float x, float y) const { return {startX + x, startY + y, 0}; }
  // Each runs `next` when it ends, unless the word has gone.
  void MoveTo(Vector3 target, float duration, Ease ease, Step next);
  void ScaleTo(float scale, float duration, Ease ease, Step next);
  void FadeTo(float alpha, float duration, Ease ease);
};

}  // namespace lantern
