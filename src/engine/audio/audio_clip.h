// A sound, decoded and ready to play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/asset.h"
#include "engine/base/content_budget.h"

namespace lantern {

struct AudioSamples {
  size_t SizeInBytes() const { return values.size() * sizeof(int16_t); }

  int channels = 1;  // 1 or 2, interleaved
  int frequency = 44100;
  std::vector<int16_t> values;
  // Samples decoded from content hold their size against the budget, as long as they or the device's copy
  // live.
  ContentBudget::Charge charge;
};

// Reads a WAV or an Ogg Vorbis file, told apart by its bytes, which it frees once it has read them. Throws
// for a damaged or oversized one, and for one that the content budget cannot hold; `name` is the file's, for
// that error. Any thread may call this.
AudioSamples DecodeAudio(std::string bytes, std::string_view name = "a sound");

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

  // For audio sources: the device's copy, begun at the first call. It takes over the samples and their
  // charge.
  std::shared_ptr<AudioBuffer> GetBuffer();

  explicit AudioClip(AudioSamples samples);

 private:
  AudioSamples _samples;
  int _sampleCount;
  std::shared_ptr<AudioBuffer> _buffer;
};

}  // namespace lantern
