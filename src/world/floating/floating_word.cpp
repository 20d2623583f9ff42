/*
 * Runs a combat word from activation to its end by chaining tweens: each stage's move or scale
 * tween starts the next stage when it ends, while fades run alongside and start nothing.
 * Activation reads the word's fields, places and scales the object, and picks a chain by type.
 * Every chain ends in the same last step, which hands the word back through its callback and hides
 * the object. The fields must therefore be filled before the object is activated, and the start
 * point worked out there is the origin for the later stages.
 */
#include "world/floating/floating_word.h"

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/holon.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

// The three End names are bound to the same members as the MaxMin fields, so a value set under one
// name shows under the other.
const Kind& kFloatingWordKind =
    Describe<FloatingWord, Component>("FloatingWord")
        .Opaque()
        .Field("floatingWordtext", &FloatingWord::floatingWordtext)
        .Field("content", &FloatingWord::content)
        .Field("worldPosX", &FloatingWord::worldPosX)
        .Field("worldPosY", &FloatingWord::worldPosY)
        .Field("Hight", &FloatingWord::Hight)
        .Field("speed", &FloatingWord::speed)
        .Field("Type", &FloatingWord::Type)
        .Field("ScalingRatio", &FloatingWord::ScalingRatio)
        .Field("MaxMinOneValueProportion", &FloatingWord::MaxMinOneValueProportion)
        .Field("MaxMinTwoValueProportion", &FloatingWord::MaxMinTwoValueProportion)
        .Field("MaxMinStayTime", &FloatingWord::MaxMinStayTime)
        .Field("path", &FloatingWord::path)
        .Variable("EndOneValueProportion", &FloatingWord::MaxMinOneValueProportion)
        .Variable("EndTwoValueProportion", &FloatingWord::MaxMinTwoValueProportion)
        .Variable("EndStayTime", &FloatingWord::MaxMinStayTime);

// The first stage's box: the rising family drifts by a quarter of its width and a third of its height, and
// the hit family rises by half its height.
constexpr float kRiseWidth = 32;
constexpr float kRiseHeight = 75;
constexpr float kHitHeight = 90;

}  // namespace

void FloatingWord::OnEnable() {
  // A word that comes back before its old run has ended starts afresh.
  Tweens::Kill(Value::Of(GetTransform()));
  // Moves are filed under the transform and fades under the word itself, so one kill would leave
  // the other kind running into the new sequence.
  Tweens::Kill(Value::Of(this));

  // The world y runs down, so it is negated for the camera. With no main camera the flipped world
  // point itself serves as the screen point.
  Vector3 screen(worldPosX, -worldPosY, 0);
  if (Camera* camera = Camera::Main()) screen = camera->WorldToScreenPoint(screen);
  startX = screen.x;
  startY = screen.y + Hight;
  SetterPostion({startX, startY, 0});
  GetTransform()->SetLocalScale(Vector3(ScalingRatio));
  if (floatingWordtext) floatingWordtext->SetText(content);

  switch (Type) {
    case 1:
    case 4:
    case 6: return FloatingGlide();
    case 2:
    case 3:
    case 5: return MaxMinGlide();
    case 11:
    case 14:
    case 16: return HitGlide();
    default: return;
  }
}

void FloatingWord::Dispose() { Destroy(GetHolon()); }

void FloatingWord::FloatingGlide() {
  SetterAlpha(0.75f);
  // At speed 1 the rising chain takes 0.6 + 1.2 + 0.9 = 2.7 seconds; at speed 2 it takes half of
  // that.
  const float duration = 1.2f / (2 * speed);
  MoveTo(StartPlus(kRiseWidth * 0.25f, kRiseHeight / 3), duration, Ease::InCubic,
         &FloatingWord::FloatingTweenerOneOnComplete);
  FadeTo(0.8f, duration, Ease::InCubic);
}

void FloatingWord::FloatingTweenerOneOnComplete() {
  MoveTo(StartPlus(32, 72), 1.2f / speed, Ease::OutBack, &FloatingWord::FloatingTweenerTwoOnComplete);
}

// Sinks from 72 back to 48 above the start and from 32 to 0 sideways while fading out.
void FloatingWord::FloatingTweenerTwoOnComplete() {
  const float duration = 3.6f / (4 * speed);
  MoveTo(StartPlus(0, 48), duration, Ease::OutCubic, &FloatingWord::FloatingWordEndOnComplete);
  FadeTo(0, duration, Ease::OutCubic);
}

void FloatingWord::MaxMinGlide() {
  // The field itself is changed, so speed has to be set again before each activation; from 1, a
  // second run without that would use 2.25.
  speed *= 1.5f;
  // Replaces whatever the field held, and the hold is not divided by speed.
  MaxMinStayTime = 0.4f;
  const float duration = 1 / (4 * speed);
  ScaleTo(MaxMinOneValueProportion, duration, Ease::InCubic, &FloatingWord::MaxMinTweenerOneOnComplete);
  FadeTo(1, duration, Ease::Unset);
}

void FloatingWord::MaxMinTweenerOneOnComplete() {
  // The scale is already at this value, so the tween serves as a timer for the hold.
  ScaleTo(MaxMinOneValueProportion, MaxMinStayTime, Ease::Unset, &FloatingWord::MaxMinTweenerTwoOnComplete);
}

void FloatingWord::MaxMinTweenerTwoOnComplete() {
  const float duration = 1 / (2 * speed);
  ScaleTo(MaxMinTwoValueProportion, duration, Ease::InOutCubic, &FloatingWord::FloatingWordEndOnComplete);
  FadeTo(0, duration, Ease::Unset);
}

void FloatingWord::HitGlide() {
  MoveTo(StartPlus(0, kHitHeight * 0.5f), 1 / (2 * speed), Ease::OutCubic,
         &FloatingWord::HitTweenerOneOnComplete);
  FadeTo(1, 1.2f / (2 * speed), Ease::InCubic);
}

// The move ends the run, not the fade: at speed 1 the fade stops after 1.5 seconds and the word
// drifts on at alpha 0.1 until 2 seconds.
void FloatingWord::HitTweenerOneOnComplete() {
  MoveTo(StartPlus(0, kHitHeight), 2 / speed, Ease::Linear, &FloatingWord::FloatingWordEndOnComplete);
  FadeTo(0.1f, 1.5f / speed, Ease::Linear);
}

void FloatingWord::FloatingWordEndOnComplete() {
  // The callback may destroy the word, so the handle is tested before the object is touched again.
  // Emptying the member first keeps one callback from being run twice.
  const Handle<FloatingWord> self = this;
  if (FloatingWordCallBack callback = std::exchange(floatingWordCallBack, {})) callback(path, this);
  if (self) GetHolon()->SetActive(false);
}

Vector3 FloatingWord::GetterPostion() const { return GetTransform()->GetLocalPosition(); }
void FloatingWord::SetterPostion(Vector3 position) { GetTransform()->SetLocalPosition(position); }

// Without a canvas group alpha reads as 1 and setting it does nothing, so fades have no visible
// effect but the sequence still finishes.
float FloatingWord::GetterAlpha() const {
  const auto* group = GetHolon()->GetComponent<CanvasGroup>();
  return group ? group->GetAlpha() : 1;
}

void FloatingWord::SetterAlpha(float alpha) {
  if (auto* group = GetHolon()->GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

void FloatingWord::MoveTo(Vector3 target, float duration, Ease ease, Step next) {
  const Handle<FloatingWord> self = this;
  Tweens::OfProperty(*this, &FloatingWord::GetterPostion, &FloatingWord::SetterPostion, target, duration)
      ->SetTarget(GetTransform())
      ->SetEase(ease)
      ->OnComplete([self, next] {
        if (self) (self.Get()->*next)();
      });
}

void FloatingWord::ScaleTo(float scale, float duration, Ease ease, Step next) {
  const Handle<FloatingWord> self = this;
  Tweens::Scale(*GetTransform(), Vector3(scale), duration)->SetEase(ease)->OnComplete([self, next] {
    if (self) (self.Get()->*next)();
  });
}

void FloatingWord::FadeTo(float alpha, float duration, Ease ease) {
  Tweens::OfProperty(*this, &FloatingWord::GetterAlpha, &FloatingWord::SetterAlpha, alpha, duration)
      ->SetTarget(this)
      ->SetEase(ease);
}

}  // namespace lantern
