/*
 * Plays sound effects, many at a time, and one piece of music, and keeps both alive until they end
 * or are replaced. Ids are resolved to paths through a table, and both kinds start through Play.
 * Update must be called regularly, since it removes and disposes finished effects. Disposing a
 * sound can run its callback, which may call back into the manager, so lists are copied or emptied
 * before such calls.
 */
#include "world/audio/audio_manager.h"

#include <algorithm>

#include "assets/file_helper.h"
#include "core/services.h"
#include "engine/base/clock.h"
#include "world/tables/resource_rows.h"

namespace lantern {
namespace {

// Taken off the volume once per frame, so a fade from 1 lasts about 20 frames and its time depends
// on the frame rate.
constexpr float kFadeStep = 0.05f;

// Id 0 means no sound, and an id without a row is treated the same way, without an error.
std::optional<std::string> FindAudioUrl(int audioId) {
  if (audioId == 0) return std::nullopt;
  const Row<AudioResCFG> row = FindRow<AudioResCFG>(audioId);
  if (!row) return std::nullopt;
  return row->GetAudioUrl();
}

// The pointer is taken by value, so the coroutine keeps the sound alive through the fade after the
// manager has let go of it.
Tasklet DisappearTasklet(std::shared_ptr<KAudio> audio) {
  while (audio->GetVolume() > 0) {
    audio->SetVolume(audio->GetVolume() - kFadeStep);
    co_await NextFrame();
  }
  audio->Dispose();
}

// From last to first. A callback that throws does not keep the others from being disposed; the first error is
// raised again at the end.
void DisposeAll(const std::vector<std::shared_ptr<KAudio>>& audios) {
  std::exception_ptr error;
  for (auto audio = audios.rbegin(); audio != audios.rend(); ++audio) {
    try {
      (*audio)->Dispose();
    } catch (...) {
      // Only the first error is kept; later ones are dropped so that the loop can reach every
      // sound.
      if (!error) error = std::current_exception();
    }
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace

void KAudioManager::SetEffectVolume(float volume) {
  _effectVolume = volume;
  // Loops over a copy, so a change to the list during a call cannot invalidate the iteration.
  for (const auto& audio : std::vector(_effectAudios)) audio->SetVolume(volume);
}

void KAudioManager::SetMusicVolume(float volume) {
  _musicVolume = volume;
  if (_music) _music->SetVolume(volume);
}

void KAudioManager::SetMute(bool mute) {
  _mutx = mute;
  const auto audios = _effectAudios;
  for (auto audio = audios.rbegin(); audio != audios.rend(); ++audio) (*audio)->SetMute(mute);
}

void KAudioManager::PlayEffect(int audioId, bool loop, bool repeat, Holon* holon,
                               KAudioPlayCallBack callback) {
  // At volume 0 no effect starts at all, so its callback is dropped, and raising the volume later
  // does not bring the sound back.
  if (_effectVolume == 0) return;
  if (const auto url = FindAudioUrl(audioId)) PlayEffect(*url, loop, repeat, holon, std::move(callback));
}

void KAudioManager::PlayEffect(const std::string& url, bool loop, bool repeat, Holon* holon,
                               KAudioPlayCallBack callback) {
  if (_effectVolume == 0) return;
  // Without repeat, a request is dropped while the same path is still in the list. A finished
  // effect stays there until the next sweep, so it can block a new one for a short time.
  if (!repeat && IsExist(url)) return;
  const auto audio = Play(url, loop, holon, std::move(callback));
  audio->SetVolume(_effectVolume);
  _effectAudios.push_back(audio);
}

bool KAudioManager::IsExist(const std::string& path) const {
  // Play loads the normalised path, so the search has to normalise too, or another spelling of the
  // same file would not match.
  const std::string normal = KFileHelper::NormalPath(path);
  return std::ranges::any_of(_effectAudios, [&](const auto& audio) { return audio->GetPath() == normal; });
}

std::shared_ptr<KAudio> KAudioManager::Play(const std::string& url, bool loop, Holon* holon,
                                            KAudioPlayCallBack callback) {
  // A sound without an object of its own is placed on the application's object.
  if (!holon) holon = Require(Services::app).GetHolon();
  const auto audio = std::make_shared<KAudio>(holon);
  audio->Load(KFileHelper::NormalPath(url));
  audio->SetLoop(loop);
  audio->SetCallback(std::move(callback));
  audio->Play();
  return audio;
}

void KAudioManager::PlayMusic(int audioId, bool loop, KAudioPlayCallBack callback) {
  if (const auto url = FindAudioUrl(audioId)) PlayMusic(*url, loop, std::move(callback));
}

void KAudioManager::PlayMusic(const std::string& url, bool loop, KAudioPlayCallBack callback) {
  // The old music fades out while the new one already plays, so the two overlap. An empty path
  // therefore just fades the music out.
  if (const auto old = std::exchange(_music, nullptr)) Disappear(old);
  if (url.empty()) return;
  const auto music = Play(url, loop, nullptr, std::move(callback));
  _music = music;
  music->SetVolume(_musicVolume);
}

void KAudioManager::Disappear(const std::shared_ptr<KAudio>& audio) {
  if (audio) Services::CreateTasklet(DisappearTasklet(audio));
}

void KAudioManager::Update() {
  const float now = Clock::Time();
  // Sweeps at most once per interval, however often it is called.
  if (now - _lastUpdateTime < kSweepInterval) return;
  _lastUpdateTime = now;
  // Runs from the end, so erasing an entry does not shift those still to be visited: with three
  // effects, i takes 2, 1 and 0.
  for (size_t i = _effectAudios.size(); i-- > 0;) {
    // The size is checked again because a callback during Dispose may have shortened the list; if
    // it emptied three entries at i = 2, then 1 and 0 are skipped.
    if (i >= _effectAudios.size() || _effectAudios[i]->IsAlive()) continue;
    const auto audio = _effectAudios[i];
    // Leaves the list before it is disposed, so a callback no longer finds it there; the local
    // pointer keeps it alive until then.
    _effectAudios.erase(_effectAudios.begin() + static_cast<ptrdiff_t>(i));
    audio->Dispose();
  }
}

// The music, put first in a list that is disposed from its end, goes last. An error of its callback is raised
// again like the others', never thrown from a clean-up, which would end the client.
void KAudioManager::Dispose() {
  // The members are emptied first, so callbacks that run during the disposal see a manager without
  // sounds and cannot disturb the list being walked.
  std::vector<std::shared_ptr<KAudio>> audios = std::exchange(_effectAudios, {});
  if (auto music = std::exchange(_music, nullptr)) audios.insert(audios.begin(), std::move(music));
  DisposeAll(audios);
}

}  // namespace lantern
