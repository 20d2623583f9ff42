#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/scene/holon.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

// The clip is one second at a steady half of full level.
class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    AudioDevice::SetLoopbackListener([this](std::span<const float> stereo) { _level = stereo.back(); });
    _source->SetClip(AudioClip::Create({1, 8000, std::vector<int16_t>(8000, 16384)}).Get());
  }

  float LevelAfter(double seconds) {
    RunFrames(1, seconds);
    return _level;
  }

  AudioSource* _source = Holon::Create("Speaker")->AddComponent<AudioSource>();
  float _level = 0;
};

TEST_F(AudioSourceTest, IsHeardAtItsVolumeForTheLengthOfTheClip) {
  _source->SetVolume(0.8f);
  _source->Play();
  EXPECT_NEAR(LevelAfter(0.25), 0.4f, 0.005f);
  _source->SetMuted(true);
  EXPECT_NEAR(LevelAfter(0.25), 0, 0.005f);
  _source->SetMuted(false);
  EXPECT_NEAR(LevelAfter(0.375), 0.4f, 0.005f);
  EXPECT_TRUE(_source->IsPlaying());
  EXPECT_NEAR(LevelAfter(0.25), 0, 0.005f);
  EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopFinishesItsRoundWhenSwitchedOff) {
  _source->Play();
  _source->SetLooping(true);
  EXPECT_NEAR(LevelAfter(3.25), 0.5f, 0.005f);
  _source->SetLooping(false);
  EXPECT_NEAR(LevelAfter(0.5), 0.5f, 0.005f);
  EXPECT_TRUE(_source->IsPlaying());
  RunFrames(1, 0.5);
  EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(AudioSourceTest, FallsSilentWithItsObjectOrItsClip) {
  _source->SetLooping(true);
  _source->Play();
  _source->GetHolon()->SetActive(false);
  _source->Play();
  EXPECT_FALSE(_source->IsPlaying());
  EXPECT_NEAR(LevelAfter(0.25), 0, 0.005f);

  _source->GetHolon()->SetActive(true);
  _source->Play();
  DestroyNow(_source->GetClip());
  EXPECT_FALSE(_source->IsPlaying());
  RunFrames();
  EXPECT_NEAR(LevelAfter(0.25), 0, 0.005f);
}

}  // namespace
}  // namespace lantern
