#include "engine/audio/audio_device.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/engine_log.h"
#include "engine/base/frame.h"
#include "engine/host/application.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

// A mono voice reaches each of two speakers 4.5 dB down, where it is panned to the centre; this brings it to
// its own level on both, as a stereo voice of the same samples would be.
constexpr float kMonoLevel = 1.6788f;

// After a long stall nobody could hear the rest, and mixing it would stall again.
constexpr double kMaxLoopbackSeconds = 10;

// Empty until the first attempt to open it, and null when that failed.
std::optional<std::shared_ptr<AudioDevice>> current;
// Clips that outlive a shutdown keep their device, and there can be only one.
std::weak_ptr<AudioDevice> lingering;
AudioDevice::Listener loopbackListener;
// Buffers that still hold samples to copy.
std::vector<AudioBuffer*> unfinished;

const ShutdownHook kClose([] {
  current.reset();
  loopbackListener = nullptr;
});

// Headless, the mix goes to the file that this variable names, as it is made, for tests to hear.
constexpr const char* kCaptureVariable = "LANTERN_SOUND_CAPTURE";

void CaptureToFile(const char* path) {
  std::shared_ptr<std::FILE> file(std::fopen(path, "wb"), [](std::FILE* open) {
    if (open) std::fclose(open);
  });
  if (!file) return EngineLog::Warning(std::string("cannot write the sound to ") + path);
  loopbackListener = [file](std::span<const float> stereo) {
    std::fwrite(stereo.data(), sizeof(float), stereo.size(), file.get());
    std::fflush(file.get());
  };
}

}  // namespace

struct AudioDevice::Handles {
  bool isLoopback = Application::IsHeadless();
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  double framesOwed = 0;
};

AudioDevice::AudioDevice() : _handles(std::make_unique<Handles>()) {
  // clang-format off
  static constexpr ALCint kLoopbackFormat[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
      ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
      ALC_FREQUENCY, kLoopbackFrequency,
      0};
  // clang-format on
  Handles& handles = *_handles;
  handles.device = handles.isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
  if (!handles.device) return;
  handles.context = alcCreateContext(handles.device, handles.isLoopback ? kLoopbackFormat : nullptr);
  alcMakeContextCurrent(handles.context);
  if (const char* capture = std::getenv(kCaptureVariable); capture && handles.isLoopback && !loopbackListener)
    CaptureToFile(capture);
}

AudioDevice::~AudioDevice() {
  if (_handles->context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_handles->context);
  }
  if (_handles->device) alcCloseDevice(_handles->device);
}

std::shared_ptr<AudioDevice> AudioDevice::Get() {
  if (current) return *current;
  std::shared_ptr<AudioDevice> device = lingering.lock();
  if (!device) device = std::make_shared<AudioDevice>();
  if (!device->_handles->context) {
    EngineLog::Warning("there is no sound device");
    device = nullptr;
  }
  lingering = device;
  current = device;
  return device;
}

void AudioDevice::SetLoopbackListener(Listener listener) { loopbackListener = std::move(listener); }

void AudioDevice::MixLoopback(double seconds) {
  if (!current || !*current || !(*current)->_handles->isLoopback) return;
  Handles& handles = *(*current)->_handles;
  handles.framesOwed += std::min(seconds, kMaxLoopbackSeconds) * kLoopbackFrequency;
  constexpr int kChunkFrames = 1024;
  std::array<float, kChunkFrames * 2> chunk;
  while (const int frames = std::min(Saturate(handles.framesOwed), kChunkFrames)) {
    alcRenderSamplesSOFT(handles.device, chunk.data(), frames);
    handles.framesOwed -= frames;
    if (loopbackListener) loopbackListener(std::span(chunk).first(frames * 2));
  }
}

std::shared_ptr<AudioBuffer> AudioBuffer::Create(AudioSamples& samples) {
  std::shared_ptr<AudioDevice> device = AudioDevice::Get();
  if (!device) return nullptr;
  return std::make_shared<AudioBuffer>(std::move(device),
                                       std::exchange(samples, {samples.channels, samples.frequency}));
}

void AudioBuffer::CopyPieces() {
  // Copying may finish a buffer, which then leaves the list.
  for (size_t i = unfinished.size(); i-- > 0;) {
    AudioBuffer& buffer = *unfinished[i];
    for (int piece = 0; piece < kPiecesAFrame && !buffer.IsWhole(); ++piece) buffer.CopyPiece();
  }
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioDevice> device, AudioSamples samples)
    : _device(std::move(device)), _samples(std::move(samples)), _isMono(_samples.channels == 1) {
  if (IsWhole()) return;
  unfinished.push_back(this);
  CopyPiece();
}

AudioBuffer::~AudioBuffer() {
  std::erase(unfinished, this);
  alDeleteBuffers(static_cast<ALsizei>(_pieces.size()), _pieces.data());
}

void AudioBuffer::CopyPiece() {
  const std::vector<int16_t>& values = _samples.values;
  const size_t count =
      std::min(kPieceValues, values.size() - _copiedValues) / _samples.channels * _samples.channels;
  unsigned& piece = _pieces.emplace_back();
  alGenBuffers(1, &piece);
  alBufferData(piece, _isMono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, values.data() + _copiedValues,
               static_cast<ALsizei>(count * sizeof(int16_t)), _samples.frequency);
  _copiedValues += count;
  for (const unsigned voice : _voices) alSourceQueueBuffers(voice, 1, &piece);
  if (values.size() - _copiedValues >= static_cast<size_t>(_samples.channels)) return;
  // Whole: the samples go, and their charge stays for the copy.
  _samples.values = std::vector<int16_t>();
  _voices.clear();
  std::erase(unfinished, this);
}

void AudioBuffer::Attach(unsigned voice) {
  if (!voice) return;
  alSourceQueueBuffers(voice, static_cast<ALsizei>(_pieces.size()), _pieces.data());
  if (!IsWhole()) _voices.push_back(voice);
}

void AudioBuffer::Detach(unsigned voice) { std::erase(_voices, voice); }

AudioVoice::AudioVoice(std::shared_ptr<AudioBuffer> buffer, float gain, bool loops)
    : _buffer(std::move(buffer)) {
  // When the device has no voice left, the name stays 0 and every call on it is ignored.
  alGenSources(1, &_name);
  _buffer->Attach(_name);
  alSourcei(_name, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcef(_name, AL_MAX_GAIN, kMonoLevel);
  Adjust(gain, loops);
  alSourcePlay(_name);
}

AudioVoice::~AudioVoice() {
  _buffer->Detach(_name);
  alDeleteSources(1, &_name);
}

void AudioVoice::Adjust(float gain, bool loops) {
  alSourcef(_name, AL_GAIN, _buffer->_isMono ? gain * kMonoLevel : gain);
  alSourcei(_name, AL_LOOPING, loops);
}

}  // namespace lantern
