/*
 * Holds decoded samples until the first request for a device buffer, which hands them over; the
 * clip's format and length stay readable afterwards.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_device.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kAudioClipKind = Describe<AudioClip, Asset>("AudioClip")
                                 .ReadOnly("length", &AudioClip::GetLength)
                                 .ReadOnly("samples", &AudioClip::GetSampleCount)
                                 .ReadOnly("channels", &AudioClip::GetChannels)
                                 .ReadOnly("frequency", &AudioClip::GetFrequency);

}  // namespace

// Counted now because `GetBuffer` later empties `_samples.values`. For example, 88200 values in 2
// channels make 44100 samples.
AudioClip::AudioClip(AudioSamples samples)
    : _samples(std::move(samples)),
      _sampleCount(static_cast<int>(_samples.values.size()) / _samples.channels) {}

Ref<AudioClip> AudioClip::Create(AudioSamples samples, std::string name) {
  Ref<AudioClip> clip = MakeAsset<AudioClip>(std::move(samples));
  clip->SetName(std::move(name));
  return clip;
}

std::shared_ptr<AudioBuffer> AudioClip::GetBuffer() {
  // Without a device this stays null and the samples stay here, so a later call tries again.
  if (!_buffer) _buffer = AudioBuffer::Create(_samples);
  return _buffer;
}

}  // namespace lantern
