// The sound output. It opens when the first sound plays; if it cannot, all stays silent.
#pragma once

#include <functional>
#include <memory>
#include <span>

namespace lantern {

struct AudioSamples;

class AudioDevice {
 public:
  static constexpr int kLoopbackFrequency = 44100;
  using Listener = std::function<void(std::span<const float> stereo)>;

  // Null when there is no device. Buffers and voices keep it open.
  static std::shared_ptr<AudioDevice> Get();

  // Headless, sound is mixed as real time advances, and only the listener hears it. Without one, the variable
  // LANTERN_SOUND_CAPTURE may name a file that receives the mix as raw stereo floats at kLoopbackFrequency.
  static void SetLoopbackListener(Listener listener);
  static void MixLoopback(double seconds);

  AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  ~AudioDevice();

 private:
  struct Handles;
  std::unique_ptr<Handles> _handles;
};

// The device's copy of a clip, in the clip's own channels, so that it takes no more memory than the clip.
class AudioBuffer {
 public:
  // Null without a device.
  static std::shared_ptr<AudioBuffer> Create(const AudioSamples& samples);

  AudioBuffer(std::shared_ptr<AudioDevice> device, const AudioSamples& samples);
  AudioBuffer(const AudioBuffer&) = delete;
  ~AudioBuffer();

 private:
  friend class AudioVoice;

  std::shared_ptr<AudioDevice> _device;
  unsigned _name = 0;
  bool _isMono = false;
};

// Plays a buffer from its start, for as long as it lives.
class AudioVoice {
 public:
  AudioVoice(std::shared_ptr<AudioBuffer> buffer, float gain, bool loops);
  AudioVoice(const AudioVoice&) = delete;
  ~AudioVoice();

  void Adjust(float gain, bool loops);

 private:
  std::shared_ptr<AudioBuffer> _buffer;
  unsigned _name = 0;
};

}  // namespace lantern
