// A sound, decoded and ready to play.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/asset.h"

namespace lantern {

struct AudioSamples {
  int channels = 1;  // 1 or 2, interleaved
  int frequency = 44100;
  std::vector<int16_t> values;
};

// Reads a WAV or an Ogg Vorbis file, told apart by its bytes. Throws for a damaged or oversized one. Any
// thread may call this.
AudioSamples DecodeAudio(std::string_view bytes);

class AudioBuffer;

// Needs no sound device until it is played.
class AudioClip final : public Asset {
 public:
  static Ref<AudioClip> Create(AudioSamples samples, std::string name = {});

  int GetChannels() const { return _samples.channels; }
  int GetFrequency() const { return _samples.frequency; }
  // Per channel.
  int GetSampleCount() const { return _sampleCount; }
  // In seconds.
  float GetLength() const { return static_cast<float>(_sampleCount) / _samples.frequency; }

  // For audio sources: the device's copy, made at the first call.
  std::shared_ptr<AudioBuffer> GetBuffer();

  explicit AudioClip(AudioSamples samples);

 private:
  AudioSamples _samples;
  int _sampleCount;
  std::shared_ptr<AudioBuffer> _buffer;
};

}  // namespace lantern
