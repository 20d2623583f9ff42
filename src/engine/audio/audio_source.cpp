/*
 * Keeps playback state by the clock and treats the audible voice as an optional extra. `Play`
 * enters the source in a shared list, and `StepAll` goes through that list each frame and stops
 * the sources whose time is up. Setters pass their changes on to a live voice.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/base/clock.h"
#include "engine/base/frame.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

const Kind& kAudioSourceKind = Describe<AudioSource, Component>("AudioSource")
                                   .Property("clip", &AudioSource::GetClip, &AudioSource::SetClip)
                                   .Property("loop", &AudioSource::IsLooping, &AudioSource::SetLooping)
                                   .Property("mute", &AudioSource::IsMuted, &AudioSource::SetMuted)
                                   .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
                                   .ReadOnly("isPlaying", &AudioSource::IsPlaying)
                                   .Method("Play", &AudioSource::Play)
                                   .Method("Stop", &AudioSource::Stop);

// Pointers without ownership; a source is listed exactly while its `_playing` is true.
std::vector<AudioSource*> playing;

// Before the scripts run, so that what they start in this frame is not mixed into the time that has just
// passed.
const FrameHook kStep(FramePhase::Input, &AudioSource::StepAll);

}  // namespace

// Defined here, where `AudioVoice` is a complete type, as the `unique_ptr` member needs.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClip* clip) {
  if (clip != GetClip()) Stop();
  _clip = clip;
}

void AudioSource::SetLooping(bool loop) {
  _loop = loop;
  AdjustVoice();
}

void AudioSource::SetMuted(bool mute) {
  _mute = mute;
  AdjustVoice();
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  AdjustVoice();
}

void AudioSource::AdjustVoice() {
  if (_voice) _voice->Adjust(GetGain(), _loop);
}

void AudioSource::Play() {
  // Restarting first leaves the list, so a source is never in it twice.
  Stop();
  if (!_clip || !IsActiveAndEnabled()) return;
  _playing = true;
  _startTime = Clock::PreciseRealTime();
  playing.push_back(this);
  // Without a buffer there is no voice, but the source still counts as playing until its time is
  // up.
  if (auto buffer = _clip->GetBuffer())
    _voice = std::make_unique<AudioVoice>(std::move(buffer), GetGain(), _loop);
}

void AudioSource::Stop() {
  if (std::exchange(_playing, false)) std::erase(playing, this);
  _voice.reset();
}

bool AudioSource::HasEnded() {
  // The clip may have been unloaded meanwhile. An empty one must end here too, since a length of 0
  // would make `fmod` return NaN.
  if (!_clip || _clip->GetSampleCount() == 0) return true;
  const double length = static_cast<double>(_clip->GetSampleCount()) / _clip->GetFrequency();
  const double now = Clock::PreciseRealTime();
  // Counting from the present round lets that round finish when looping is switched off.
  if (_loop) _startTime = now - std::fmod(now - _startTime, length);
  return now - _startTime >= length;
}

void AudioSource::StepAll() {
  AudioBuffer::CopyPieces();
  AudioDevice::MixLoopback(Clock::RealDelta());
  // Backwards, because `Stop` erases the source from this list and shifts only the entries already
  // visited.
  for (size_t i = playing.size(); i-- > 0;) {
    if (playing[i]->HasEnded()) playing[i]->Stop();
  }
}

}  // namespace lantern
