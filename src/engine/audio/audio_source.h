// Plays a clip. Sound has no position.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace lantern {

class AudioVoice;

// Whether it plays follows real time and the clip's length, with or without a sound device. Disabling it,
// hiding its object, changing its clip or unloading the clip stops it.
class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClip* GetClip() const { return _clip.Get(); }
  void SetClip(AudioClip* clip);
  bool IsLooping() const { return _loop; }
  void SetLooping(bool loop);
  bool IsMuted() const { return _mute; }
  void SetMuted(bool mute);
  // Clamped to 0..1.
  float GetVolume() const { return _volume; }
  void SetVolume(float volume);

  // From the start. Does nothing without a clip, or unless active and enabled.
  void Play();
  void Stop();
  bool IsPlaying() const { return _playing && _clip; }

  void OnDisable() override { Stop(); }

  // For the frame loop.
  static void StepAll();

 private:
  float GetGain() const { return _mute ? 0 : _volume; }
  void AdjustVoice();
  bool HasEnded();

  Ref<AudioClip> _clip;
  std::unique_ptr<AudioVoice> _voice;
  double _startTime = 0;
  float _volume = 1;
  bool _loop = false;
  bool _mute = false;
  bool _playing = false;
};

}  // namespace lantern
