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

std::shared_ptr<AudioBuffer> AudioBuffer::Create(const AudioSamples& samples) {
  std::shared_ptr<AudioDevice> device = AudioDevice::Get();
  return device ? std::make_shared<AudioBuffer>(std::move(device), samples) : nullptr;
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioDevice> device, const AudioSamples& samples)
    : _device(std::move(device)) {
  alGenBuffers(1, &_name);
  alBufferData(
      _name, samples.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.values.data(),
      static_cast<ALsizei>(samples.values.size() / samples.channels * samples.channels * sizeof(int16_t)),
      samples.frequency);
  _isMono = samples.channels == 1;
}

AudioBuffer::~AudioBuffer() { alDeleteBuffers(1, &_name); }

AudioVoice::AudioVoice(std::shared_ptr<AudioBuffer> buffer, float gain, bool loops)
    : _buffer(std::move(buffer)) {
  // When the device has no voice left, the name stays 0 and every call on it is ignored.
  alGenSources(1, &_name);
  alSourcei(_name, AL_BUFFER, static_cast<ALint>(_buffer->_name));
  alSourcei(_name, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcef(_name, AL_MAX_GAIN, kMonoLevel);
  Adjust(gain, loops);
  alSourcePlay(_name);
}

AudioVoice::~AudioVoice() { alDeleteSources(1, &_name); }

void AudioVoice::Adjust(float gain, bool loops) {
  alSourcef(_name, AL_GAIN, _buffer->_isMono ? gain * kMonoLevel : gain);
  alSourcei(_name, AL_LOOPING, loops);
}

}  // namespace lantern
