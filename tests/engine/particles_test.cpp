/*
 * Runs particle systems and keyframe animations with fixed frame times, then checks counts, play
 * state, positions and drawn pixels. The particle tests build their systems through Make and read
 * colours relative to the screen's centre. Most steps are binary fractions such as 1/16 or 1/4, so
 * the summed time is exact and a check can sit right on a boundary.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/keyframe_animation.h"
#include "support/pixel_test.h"

namespace lantern {
namespace {

class ParticlesTest : public PixelTest {
 protected:
  ParticlesTest() { Camera::CreateMain(); }

  static ParticleSystem* Make(const ParticleSettings& settings, Transform* parent = nullptr) {
    Holon* holon = Holon::Create("Particles", parent);
    // The component is added while the object is inactive and wakes after the settings are in
    // place; otherwise playOnAwake and the bursts would be read at their defaults.
    holon->SetActive(false);
    auto* system = holon->AddComponent<ParticleSystem>();
    // Assigns just the settings part of the component and leaves the rest of its state alone.
    static_cast<ParticleSettings&>(*system) = settings;
    holon->SetActive(true);
    return system;
  }

  // Measured from the middle of the screen, where the origin is.
  Color32 ColorAt(int x, int y) const { return PixelAt(160 + x, 120 + y); }
};

TEST_F(ParticlesTest, StopsOnceTheLastParticleOfAnyChildHasDied) {
  ParticleSystem* root = Make({.playOnAwake = false, .rate = 8, .lifetime = {0.5f, 0.5f}});
  ParticleSystem* child =
      Make({.duration = 60, .playOnAwake = false, .rate = 0, .bursts = {{1, 5}}}, root->GetTransform());
  // A looping child with default settings must not keep the root from counting as stopped, either
  // now or at the end.
  Make({.loop = true}, root->GetTransform());
  EXPECT_TRUE(root->IsStopped());

  root->Play();
  EXPECT_FALSE(root->IsStopped());
  RunFrames(12, 1.0 / 16);
  EXPECT_EQ(root->GetParticleCount(), 3);
  // This makes 31 frames, or 1.9375 seconds. The root's own particles are gone, but the child's
  // burst from second 1 is still alive; the next frame reaches 2.0 and ends it. The child counts
  // as finished then, although its duration is 60.
  RunFrames(19, 1.0 / 16);
  EXPECT_EQ(root->GetParticleCount(), 0);
  EXPECT_EQ(child->GetParticleCount(), 5);
  EXPECT_FALSE(root->IsStopped());
  RunFrames(1, 1.0 / 16);
  EXPECT_TRUE(root->IsStopped());
}

TEST_F(ParticlesTest, ALoopSurvivesAStallWithinItsLimitAndEndsWithItsRound) {
  ParticleSystem* system = Make({.loop = true, .maxParticles = 50, .rate = 1e9f, .bursts = {{0, 1 << 30}}});
  // One frame of an hour makes about 3.6e12 particles due at this rate, plus huge bursts, so the
  // count must be held to maxParticles without creating them one by one.
  RunFrames(1, 3600.5);
  EXPECT_LE(system->GetParticleCount(), 50);
  system->rate = 10;
  system->bursts.clear();
  RunFrames(8, 0.25);
  EXPECT_NEAR(system->GetParticleCount(), 10, 1);
  // Turning the loop off lets the current round finish: a second later the system still runs, and
  // half a second after that its last particles are gone.
  system->loop = false;
  RunFrames(4, 0.25);
  EXPECT_FALSE(system->IsStopped());
  RunFrames(2, 0.25);
  EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticlesTest, DrawsWhereSpeedTiltAndGravityLead) {
  ParticleSettings settings{.rate = 0, .bursts = {{0, 2}}, .angle = 0, .speed = {200, 200}, .gravity = 80};
  settings.size = {20, 20};
  settings.sizeOverLife = Curve({{0, 0.5f}});
  settings.color = {0.25f, 1, 0, 1};
  settings.colorOverLife.SetColorKeys({{0, Color::White()}, {1, {1, 0, 0, 1}}});
  settings.additive = true;
  Make(settings)->GetTransform()->SetLocalEulerAngles({-60, 0, 0});
  RunFrames(2, 0.25);
  // After 0.5 seconds the tilt leaves half the speed upwards: 200 * 0.5 * 0.5 = 50, less 0.5 * 80
  // * 0.25 = 10 for gravity, gives 40. Size 20 at scale 0.5 covers 35 to 45, so 44 is lit and 46
  // is dark. The gradient at half life is (1, 0.5, 0.5), which turns the colour into (0.25, 0.5,
  // 0), and two particles added together give (0.5, 1, 0).
  EXPECT_THAT(ColorAt(0, 40), IsColor(128, 255, 0));
  EXPECT_THAT(ColorAt(4, 44), IsColor(128, 255, 0));
  EXPECT_THAT(ColorAt(0, 46), IsColor(0, 0, 0));
}

TEST_F(ParticlesTest, ACloneWithASeedRepeatsThePicture) {
  Holon* original =
      Make({.seed = 7, .rate = 100, .shape = ParticleShape::Circle, .speed = {20, 100}})->GetHolon();
  RunFrames(3, 0.25);
  const Bitmap first = Capture();
  original->SetActive(false);
  RunFrames();
  // Proves the first picture has left the screen, so the match below must come from the clone.
  EXPECT_NE(Capture().pixels, first.pixels);
  Instantiate(*original, nullptr, true);
  RunFrames(3, 0.25);
  EXPECT_TRUE(Capture().pixels == first.pixels);
}

using KeyframeAnimationTest = EngineTest;

TEST_F(KeyframeAnimationTest, DrivesPropertiesToTheLastKeyOrRoundAgain) {
  Holon* root = Holon::Create("Effect");
  Transform* child = Holon::Create("Glow", root->GetTransform())->GetTransform();
  child->SetLocalPosition({7, 0, 0});
  auto* animation = root->AddComponent<KeyframeAnimation>();
  // Keys hold time, value and two slopes. A slope of 10 fits the rise from 10 to 30 over 2
  // seconds, so the curve is a straight line with 20 at second 1.
  const Curve rising({{0, 10, 10, 10}, {2, 30, 10, 10}});
  // Curves go to the components in order. The empty first one leaves x at 7, and z has none.
  animation->tracks = {{.path = "Glow", .property = "localPosition", .curves = {{}, rising}}};

  animation->Play();
  EXPECT_EQ(child->GetLocalPosition(), Vector3(7, 10, 0));
  RunFrames(1, 1);
  EXPECT_EQ(child->GetLocalPosition(), Vector3(7, 20, 0));
  RunFrames(1, 5);
  EXPECT_EQ(child->GetLocalPosition(), Vector3(7, 30, 0));
  EXPECT_FALSE(animation->IsPlaying());

  animation->loop = true;
  animation->tracks.push_back({.property = "parent", .curves = {rising}});
  animation->Play();
  EXPECT_EQ(TakeErrors().size(), 1u);
  // Five seconds into a two-second loop is second 1 of the third round, hence 20 again. The track
  // that can't be driven doesn't stop the other.
  RunFrames(1, 5);
  EXPECT_EQ(child->GetLocalPosition(), Vector3(7, 20, 0));
  // The animation must outlive the target of its track and keep playing without it.
  DestroyNow(child->GetHolon());
  RunFrames();
  EXPECT_TRUE(animation->IsPlaying());
}

}  // namespace
}  // namespace lantern
