// The sound output. It opens when the first sound plays; if it cannot, all stays silent.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace lantern {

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

// The device's copy of a clip, in the clip's own channels, so that it takes no more memory than the clip. It
// is copied a piece at a time: the first piece as the clip first plays, and a few more each frame, which
// voices queue as they come, so that no frame waits for a long clip's whole copy.
class AudioBuffer {
 public:
  // Even, so that no piece splits a frame of two channels.
  static constexpr size_t kPieceValues = size_t{1} << 19;
  static constexpr int kPiecesAFrame = 4;

  // Null without a device, and the samples stay where they are; otherwise it takes them over with their
  // charge, and frees them once they are all copied.
  static std::shared_ptr<AudioBuffer> Create(AudioSamples& samples);
  // For the frame loop: the next pieces of every buffer not yet whole.
  static void CopyPieces();

  AudioBuffer(std::shared_ptr<AudioDevice> device, AudioSamples samples);
  AudioBuffer(const AudioBuffer&) = delete;
  ~AudioBuffer();

 private:
  friend class AudioVoice;

  bool IsWhole() const { return _samples.values.empty(); }
  void CopyPiece();
  // Queues on the voice what is copied, and the rest as it comes.
  void Attach(unsigned voice);
  void Detach(unsigned voice);

  std::shared_ptr<AudioDevice> _device;
  AudioSamples _samples;
  size_t _copiedValues = 0;
  std::vector<unsigned> _pieces;
  std::vector<unsigned> _voices;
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
