// Background music and sound effects, for the scripts and for the world's units and effects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/audio/k_audio.h"

namespace lantern {

// Effects are listed until the sweep after they fall silent; the music is not listed. Every sound given no
// object plays on the application's object, which can carry only so many sources.
class KAudioManager : public std::enable_shared_from_this<KAudioManager> {
 public:
  static constexpr float DEFAULT_VOLUME = 0.8f;
  static constexpr float kSweepInterval = 0.5f;

  float GetEffectVolume() const { return _effectVolume; }
  void SetEffectVolume(float volume);
  float GetMusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float volume);
  bool GetMute() const { return _mutx; }
  // Only the effects that are listed now.
  void SetMute(bool mute);

  // Without `repeat`, a path that is listed already is not played again.
  void PlayEffect(int audioId, bool loop, bool repeat, Holon* holon, KAudioPlayCallBack callback);
  void PlayEffect(const std::string& url, bool loop, bool repeat, Holon* holon, KAudioPlayCallBack callback);
  bool IsExist(const std::string& path) const;
  // Lists the sound nowhere.
  std::shared_ptr<KAudio> Play(const std::string& url, bool loop, Holon* holon, KAudioPlayCallBack callback);
  // The current track fades out; an id without a row changes nothing, and an empty path only stops.
  void PlayMusic(int audioId, bool loop, KAudioPlayCallBack callback);
  void PlayMusic(const std::string& url, bool loop, KAudioPlayCallBack callback);
  // Fades the sound out over frames, then disposes it.
  void Disappear(const std::shared_ptr<KAudio>& audio);

  // The sweep: every half second of game time, disposes the effects that have fallen silent.
  void Update();
  void Dispose();

 private:
  std::shared_ptr<KAudio> _music;
  std::vector<std::shared_ptr<KAudio>> _effectAudios;  // in start order
  bool _mutx = false;
  float _lastUpdateTime = 0;
  float _effectVolume = DEFAULT_VOLUME;
  float _musicVolume = DEFAULT_VOLUME;
};

}  // namespace lantern
