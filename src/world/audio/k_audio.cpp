/*
 * Plays one sound by loading its bundle and adding a source to the object. Load starts the request
 * and LoadCallback makes the source, while the setters and Play store their values and pass them
 * on once a source exists. Dispose ends it all.
 */
#include "world/audio/k_audio.h"

#include <filesystem>

#include "assets/asset_loader.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/scope_exit.h"
#include "engine/bundle/asset_bundle.h"

namespace lantern {
namespace {

constexpr int kLoadPriority = 8;

// Sources already being destroyed do not take up a place.
int CountSources(const Holon& holon) {
  int count = 0;
  for (const AudioSource* source : holon.GetComponents<AudioSource>()) count += !source->IsBeingDestroyed();
  return count;
}

}  // namespace

void KAudio::Load(std::string path) {
  _loaded = false;
  _path = std::move(path);
  Require(Services::loader)
      .LoadAsset(KAssetType::Audio, _path, {this, &KAudio::LoadCallback}, kLoadPriority, false, true);
}

void KAudio::LoadCallback(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  // An answer for a path that a later Load replaced is dropped, and the sound goes on waiting.
  if (path != _path) return;
  // Set before the checks, so a sound that gets no source stops counting as alive.
  _loaded = true;
  Holon* holon = _holon.Get();
  if (!asset || !holon) return;
  _asset = asset;
  AssetBundle* bundle = asset->GetAssetBundle();
  AudioClip* clip = bundle ? bundle->Load<AudioClip>(std::filesystem::path(path).stem().string()) : nullptr;
  if (!clip) return;
  if (CountSources(*holon) >= MAX_SOURCE_COUNT) {
    Logger::Warn("game object ", holon->GetName(), " audio source count > MAX_SOURCE_COUNT");
    return;
  }
  AudioSource* source = holon->AddComponent<AudioSource>();
  _source = source;
  source->SetClip(clip);
  Apply();
  if (_playing) source->Play();
}

void KAudio::Play() {
  _playing = true;
  if (AudioSource* source = _source.Get()) source->Play();
}

void KAudio::SetMute(bool mute) {
  _mute = mute;
  Apply();
}

void KAudio::SetLoop(bool loop) {
  _loop = loop;
  Apply();
}

void KAudio::SetVolume(float volume) {
  _volume = volume;
  Apply();
}

void KAudio::Apply() {
  AudioSource* source = _source.Get();
  if (!source) return;
  source->SetLooping(_loop);
  source->SetMuted(_mute);
  source->SetVolume(_volume);
}

bool KAudio::IsAlive() const {
  if (!_loaded) return true;
  const AudioSource* source = _source.Get();
  return source && source->IsPlaying();
}

void KAudio::Dispose() {
  _asset.reset();
  // A load that answers after this finds no object and adds no source.
  _holon = nullptr;
  _playing = false;
  // The callback is swapped out before it runs, so a nested Dispose does not call it again.
  const ScopeExit removeSource([this] { DestroySource(); });
  if (const KAudioPlayCallBack callback = std::exchange(_callback, nullptr)) callback();
}

void KAudio::DestroySource() {
  if (AudioSource* source = std::exchange(_source, nullptr).Get()) DestroyNow(source);
}

}  // namespace lantern
