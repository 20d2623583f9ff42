/*
 * Tests tweens over time, then the curves, paths and gradients that can be evaluated without a
 * clock. The Tweening fixture builds a linear count from 0 to 8 that logs its values in seen and
 * its endings in completions. Steps of a quarter second advance it by 2, so the expected lists can
 * be worked out by hand.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "engine/reflect/script_value.h"
#include "engine/scene/holon.h"
#include "engine/tween/curve.h"
#include "engine/tween/gradient.h"
#include "engine/tween/tweens.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using testing::ElementsAre;

class Tweening : public EngineTest {
 protected:
  // A quarter of a second is exact in binary, so steps add up without rounding and values can be
  // compared exactly.
  static void Step(int quarters = 1) { RunFrames(quarters, 0.25); }

  // From 0 to 8 in a second.
  TweenPtr Count() {
    return Tweens::Between(0.0f, 8.0f, 1, [this](float value) { seen.push_back(value); })
        ->SetEase(Ease::Linear)
        ->OnComplete([this] { ++completions; });
  }

  std::vector<float> seen;
  int completions = 0;
  Transform& transform = *Holon::Create("moved")->GetTransform();
};

TEST(Easing, FollowsTheStandardCurves) {
  // At a quarter of the time, by code.
  const float expected[] = {0.4375,   0.25,     0.076120,  0.382683, 0.146447,  0.0625,   0.4375,   0.125,
                            0.015625, 0.578125, 0.0625,    0.003906, 0.683594,  0.03125,  0.000977, 0.762695,
                            0.015625, 0.005524, 0.823223,  0.015625, 0.031754,  0.661438, 0.066987, -0.005524,
                            0.911612, 0.011969, -0.064137, 0.817410, -0.099682, 0.027344, 0.472656, 0.117188,
                            0.75,     0.5625,   0.9375,    0.875,    0.4375};
  // The table's index is the numeric value of Ease, so reordering that enum breaks this test.
  for (int code = 0; code < std::ssize(expected); ++code) {
    EXPECT_NEAR(ApplyEase(Ease(code), 0.25f), expected[code], 1e-5) << code;
    EXPECT_EQ(ApplyEase(Ease(code), 0), 0);
    EXPECT_EQ(ApplyEase(Ease(code), 1), 1);
  }
}

TEST_F(Tweening, WaitsThenLoopsBackAndForth) {
  // The second delay replaces the first: the count starts at 0.5 seconds, which is why the first
  // value seen is exactly 0. With 0.3 it would be 1.6.
  const TweenPtr tween = Count()->SetDelay(0.3f)->SetLoops(2, LoopKind::Yoyo)->SetDelay(0.5f);
  Step(3);
  tween->SetLoops(5);  // too late
  Step(10);
  EXPECT_THAT(seen, ElementsAre(0, 2, 4, 6, 8, 6, 4, 2, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, OnlyGameTimeFollowsTheScale) {
  const TweenPtr game = Count();
  Count()->SetClock(TweenClock::Real);
  Count()->SetClock(TweenClock::Physics);
  Clock::SetScale(0);
  Step(5);
  // Five quarters are enough for the real and physics tweens to finish; the one on game time
  // stands still at scale 0.
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(game->IsActive());
}

TEST_F(Tweening, IsPausedAndKilledByItsKeys) {
  Count()->SetTarget(&transform);
  // The borrowed string dies at the end of this statement, yet Kill finds the tween later by equal
  // text, so the tween must not depend on that memory.
  Count()->SetId(Value::BorrowedText(std::string("a key that is gone at once")));
  Count()->SetTarget(&transform)->SetLoops(-1);
  const Value id = Value::Text("a key that is gone at once");
  EXPECT_EQ(Tweens::Kill(Value()), 0);
  EXPECT_EQ(Tweens::TogglePause(Value::Of(&transform)), 2);
  // Zero because both are already paused; the result counts the tweens that changed.
  EXPECT_EQ(Tweens::Pause(Value::Of(&transform)), 0);
  Step();
  EXPECT_EQ(Tweens::Kill(id), 1);
  EXPECT_EQ(Tweens::Kill(Value::Of(&transform), true), 2);
  // The 2 is from the tween with the id, the one not paused. Killing with completion takes the
  // first targeted tween to 8, while the endless one has no end to jump to and adds nothing.
  EXPECT_THAT(seen, ElementsAre(2, 8));
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, SurvivesCallbacksThatKillAndStartTweens) {
  TweenPtr self;
  // The lambda captures self by reference because it is built before the assignment. Completing
  // from inside the update starts 100 tweens while the tweens are being stepped; they first move
  // in the next step.
  self = Tweens::Between(0, 100, 1, [&](int) { self->Kill(true); })->OnComplete([&] {
    for (int i = 0; i < 100; ++i) Count();
  });
  Step();
  EXPECT_THAT(seen, ElementsAre());
  Step(4);
  EXPECT_EQ(completions, 100);
}

TEST_F(Tweening, DiesSilentlyWithItsObjectOrItsScript) {
  struct Script : ScriptValue {
    Shape GetShape() const override { return Shape::Function; }
    CallbackId GetId() const override { return {}; }
    bool IsExpired() const override { return expired; }
    Value Call(std::span<const Value>, const Type&) override { return {}; }
    bool expired = false;
  };
  const auto script = std::make_shared<Script>();
  Count()->OnComplete({[] { FAIL(); }, {}, script});
  Count()->SetTarget(&transform);
  const TweenPtr move = Tweens::Move(transform, {1, 2, 3}, 1)->OnComplete([] { FAIL(); });
  Step();
  script->expired = true;
  DestroyNow(transform.GetHolon());
  // The tween already died with its object, so asking it to complete must not run the callback
  // that fails the test.
  move->Kill(true);
  Step(4);
  EXPECT_THAT(seen, ElementsAre(2, 2));
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, TurnsTheShortWayFromWhereItBegins) {
  Tweens::Rotate(transform, {0, 0, 330}, 1)->SetEase(Ease::Linear);
  transform.SetEulerAngles({0, 0, 10});
  Step(2);
  // The start is read when the tween first runs, so it is 10 and not 0. The short way to 330 is
  // -40 degrees, and half of that leads to -10, which reads as 350.
  EXPECT_NEAR(transform.GetEulerAngles().z, 350, 0.01);
}

TEST_F(Tweening, FollowsPathsAtAnEvenSpeed) {
  Tweens::FollowLocalPath(transform, {{0, 0, 0}, {30, 0, 0}, {30, 10, 0}}, 1, PathKind::Straight)
      ->SetEase(Ease::Linear);
  Step(2);
  // The path is 30 + 10 = 40 long, so half the time covers 20 units and is still on the first leg,
  // not at the middle point.
  EXPECT_NEAR(transform.GetLocalPosition().x, 20, 1e-4);
  Step(2);
  EXPECT_EQ(transform.GetLocalPosition(), Vector3(30, 10, 0));

  const Path arch({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, PathKind::CatmullRom);
  EXPECT_NEAR(arch.PointAt(0.5f).y, 10, 1e-3);
  EXPECT_GT(arch.PointAt(0.25f).y, arch.PointAt(0.25f).x + 0.5f);
  // A path of no length must give its point rather than divide by zero.
  EXPECT_EQ(Path({{1, 2, 3}, {1, 2, 3}}, PathKind::CatmullRom).PointAt(0.5f), Vector3(1, 2, 3));
}

TEST(Keyframes, CurvesAreHermiteAndWrap) {
  // The keys are given out of order and one has no valid time; the results below need them sorted
  // and that key ignored.
  Curve curve({{3, 4, 4, 0}, {1, 0, 0, 0}, {NAN}});  // (time - 1) squared
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.25f);
  EXPECT_EQ(curve.Evaluate(-7), 0);
  EXPECT_EQ(curve.Evaluate(9), 4);
  curve.preWrap = CurveWrap::Mirror;
  curve.postWrap = CurveWrap::Repeat;
  // Mirrored about the first key at 1, 0.5 reads as 1.5. In the next check 5.5 goes back two spans
  // of 2, also to 1.5.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.25f);
  EXPECT_FLOAT_EQ(curve.Evaluate(5.5f), 0.25f);
  // The last key's own time still gives its value of 4 and does not wrap round to the first key's
  // 0.
  EXPECT_EQ(curve.Evaluate(3), 4);
  EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Keyframes, GradientsBlendColourAndAlphaApart) {
  Gradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.5f), Color::White());
  gradient.SetColorKeys({{1, {0, 0, 1, 0}}, {0, {1, 0, 0, 0}}});
  gradient.SetAlphaKeys({{0.5f, 1}, {1, 0}});
  // The alpha inside the colour keys is ignored. Before the first alpha key at 0.5 its value of 1
  // holds; at 0.75 it is halfway down to 0.
  EXPECT_EQ(gradient.Evaluate(0.25f), (Color{0.75f, 0, 0.25f, 1}));
  EXPECT_EQ(gradient.Evaluate(0.75f), (Color{0.25f, 0, 0.75f, 0.5f}));
}

}  // namespace
}  // namespace lantern
