// One sound of the audio manager: it loads its bundle and plays the clip on a source that it adds to an
// object.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/base/callback.h"
#include "engine/scene/holon.h"

namespace lantern {

class KAsset;

using KAudioPlayCallBack = Callback<void()>;

// Settings made before the bundle arrives are applied to the source when it is made, so a sound behaves the
// same whether its load answers inside Load or later. Hold it in a shared_ptr, and Dispose it when done.
class KAudio : public std::enable_shared_from_this<KAudio> {
 public:
  static constexpr int MAX_SOURCE_COUNT = 8;

  explicit KAudio(Holon* holon) : _holon(holon) {}
  KAudio(const KAudio&) = delete;

  void Load(std::string path);
  void LoadCallback(const std::string& path, const std::shared_ptr<KAsset>& asset);
  // Restarts the clip when it plays already.
  void Play();

  bool GetMute() const { return _mute; }
  void SetMute(bool mute);
  bool GetLoop() const { return _loop; }
  void SetLoop(bool loop);
  float GetVolume() const { return _volume; }
  void SetVolume(float volume);
  // Until the load has answered; then while the source plays.
  bool IsAlive() const;
  const std::string& GetPath() const { return _path; }
  const KAudioPlayCallBack& GetCallback() const { return _callback; }
  void SetCallback(KAudioPlayCallBack callback) { _callback = std::move(callback); }

  // Calls the callback once and removes the source, even when the callback throws.
  void Dispose();

 private:
  void Apply();
  void DestroySource();

  std::string _path;
  bool _playing = false;
  Handle<AudioSource> _source;
  std::shared_ptr<KAsset> _asset;
  bool _loaded = false;
  bool _loop = false;
  bool _mute = false;
  float _volume = 1;
  Handle<Holon> _holon;
  KAudioPlayCallBack _callback;
};

}  // namespace lantern
