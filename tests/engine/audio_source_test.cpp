/*
 * Plays audio sources through the device and checks the last value that the device hands to a
 * loopback listener. LevelAfter runs one frame of the given length and returns that value, so each
 * test reads as a timeline of added seconds. Member initialisers run before the constructor's
 * body, so the source exists when it gets its clip.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/base/content_budget.h"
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
  // Muted time still counts: 0.25 + 0.25 + 0.375 leaves 0.125 s of the clip, so the last 0.25 s
  // runs past its end. If muting paused the source, it would still be playing there.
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
  // 3.25 s is a quarter into the fourth round. Another 0.5 s reaches 0.75 of it, and the 0.5 s
  // after that passes its end.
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
  // Looping is still on, so the end of the clip cannot be what stops this playback. IsPlaying must
  // turn false before another frame runs.
  DestroyNow(_source->GetClip());
  EXPECT_FALSE(_source->IsPlaying());
  RunFrames();
  EXPECT_NEAR(LevelAfter(0.25), 0, 0.005f);
}

// Mono pieces of the device's copy, of four seconds each, each a step louder than the one before, from 1/8 of
// full level.
constexpr int kSteppedFrequency = AudioBuffer::kPieceValues / 4;

AudioSamples SteppedSamples(int pieces) {
  AudioSamples samples{1, kSteppedFrequency};
  // An int16_t has room for seven steps of 4096; an eighth would be 32768.
  for (int piece = 0; piece < pieces; ++piece)
    samples.values.insert(samples.values.end(), AudioBuffer::kPieceValues,
                          static_cast<int16_t>(4096 * (piece + 1)));
  return samples;
}

TEST_F(AudioSourceTest, ALongClipIsHeardWholeAndLoopsWhileItIsCopied) {
  constexpr int kPieces = AudioBuffer::kPiecesAFrame + 2;
  Ref<AudioClip> clip = AudioClip::Create(SteppedSamples(kPieces));
  _source->SetClip(clip.Get());
  _source->SetLooping(true);
  _source->Play();
  EXPECT_NEAR(LevelAfter(2), 1 / 8.0f, 0.005f);

  // Joins while the last piece is still to come.
  auto* late = Holon::Create("Late")->AddComponent<AudioSource>();
  late->SetClip(clip.Get());
  late->Play();
  _source->SetMuted(true);
  EXPECT_NEAR(LevelAfter(2), 1 / 8.0f, 0.005f);
  // Readings fall in the middle of a piece: the late voice is at 2 s, then at 6 s for 2/8 and at
  // 10 s for 3/8. The loop leaves it 2 s before its end, just as the first voice completes a
  // round.
  for (int piece = 1; piece < kPieces; ++piece)
    EXPECT_NEAR(LevelAfter(4), (piece + 1) / 8.0f, 0.005f) << piece;
  EXPECT_TRUE(late->IsPlaying());

  // The first voice, 5 s into its second round.
  _source->SetMuted(false);
  EXPECT_NEAR(LevelAfter(5), 2 / 8.0f, 0.005f);
  EXPECT_FALSE(late->IsPlaying());
}

TEST_F(AudioSourceTest, AClipUnloadedWhileItIsCopiedGivesBackItsCharge) {
  const size_t used = ContentBudget::Used();
  AudioSamples samples = SteppedSamples(AudioBuffer::kPiecesAFrame * 3);
  samples.charge = *ContentBudget::TryCharge(samples.SizeInBytes());
  Ref<AudioClip> clip = AudioClip::Create(std::move(samples));
  _source->SetClip(clip.Get());
  _source->Play();
  _source->Stop();
  // The Ref is still in scope at the check, so the charge must go with the destroyed clip, not
  // with the last Ref.
  DestroyNow(clip.Get());
  RunFrames(2);
  EXPECT_EQ(ContentBudget::Used(), used);
}

}  // namespace
}  // namespace lantern
