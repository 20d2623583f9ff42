#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <SDL_audio.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

// About 25 minutes of stereo sound.
constexpr size_t kMaxValues = 128 << 20;
constexpr long kMaxFrequency = 384000;

AudioSamples WithFormat(int channels, long frequency) {
  if (channels < 1 || channels > 2 || frequency < 1 || frequency > kMaxFrequency) {
    throw Error("cannot play {} channels at {} Hz", channels, frequency);
  }
  return {channels, static_cast<int>(frequency)};
}

void CheckLength(size_t values) {
  if (values > kMaxValues) throw Error("the sound is too long");
}

// SDL reserves what a chunk claims before it reads, so a file of a few bytes could ask for gigabytes. A claim
// is cut to what the file holds, which is all that SDL would read of it anyway.
std::string WithHonestChunkSizes(std::string_view bytes) {
  std::string wav(bytes);
  constexpr size_t kHeaderSize = 12;  // "RIFF", its size, "WAVE"
  constexpr size_t kChunkHeaderSize = 8;
  for (size_t at = kHeaderSize; at + kChunkHeaderSize <= wav.size();) {
    uint32_t claimed = 0;
    for (int i = 3; i >= 0; --i) claimed = claimed << 8 | static_cast<uint8_t>(wav[at + 4 + i]);
    const size_t held = wav.size() - at - kChunkHeaderSize;
    if (claimed > held) {
      claimed = static_cast<uint32_t>(held);
      for (int i = 0; i < 4; ++i) wav[at + 4 + i] = static_cast<char>(claimed >> (8 * i));
    }
    at += kChunkHeaderSize + claimed + (claimed & 1);
  }
  return wav;
}

AudioSamples DecodeWav(std::string_view bytes) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 size = 0;
  CheckLength(bytes.size() / sizeof(float));
  const std::string wav = WithHonestChunkSizes(bytes);
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &data,
                      &size)) {
    throw Error("damaged WAV sound: {}", SDL_GetError());
  }
  const ScopeExit release([&] { SDL_FreeWAV(data); });
  AudioSamples samples = WithFormat(format.channels, format.freq);
  const size_t count = size / (SDL_AUDIO_BITSIZE(format.format) / CHAR_BIT);
  CheckLength(count);
  if (count == 0) return samples;

  // The conversion works in place, and may need more room than its result.
  SDL_AudioCVT conversion;
  if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS,
                        format.channels, format.freq) < 0) {
    throw Error("cannot convert the WAV sound: {}", SDL_GetError());
  }
  samples.values.resize(static_cast<size_t>(size) * conversion.len_mult / sizeof(int16_t) + 1);
  conversion.buf = reinterpret_cast<Uint8*>(samples.values.data());
  conversion.len = static_cast<int>(size);
  std::copy_n(data, size, conversion.buf);
  SDL_ConvertAudio(&conversion);
  samples.values.resize(count);
  return samples;
}

size_t ReadFromView(void* to, size_t size, size_t count, void* source) {
  auto& rest = *static_cast<std::string_view*>(source);
  const size_t copied = rest.copy(static_cast<char*>(to), size * count);
  rest.remove_prefix(copied);
  // The decoder takes a short read for a failure whenever errno is set.
  errno = 0;
  return copied / size;
}

AudioSamples DecodeOgg(std::string_view bytes) {
  OggVorbis_File file;
  if (ov_open_callbacks(&bytes, &file, nullptr, 0, {.read_func = &ReadFromView}) != 0) {
    throw Error("damaged Ogg Vorbis sound");
  }
  const ScopeExit release([&] { ov_clear(&file); });
  AudioSamples samples = WithFormat(ov_info(&file, -1)->channels, ov_info(&file, -1)->rate);
  int16_t chunk[4096];
  while (const long size = ov_read(&file, reinterpret_cast<char*>(chunk), sizeof chunk,
                                   SDL_BYTEORDER == SDL_BIG_ENDIAN, sizeof(int16_t), 1, nullptr)) {
    if (size < 0 || ov_info(&file, -1)->channels != samples.channels) throw Error("damaged Ogg Vorbis sound");
    samples.values.insert(samples.values.end(), chunk, chunk + size / sizeof(int16_t));
    CheckLength(samples.values.size());
  }
  return samples;
}

}  // namespace

AudioSamples DecodeAudio(std::string_view bytes) {
  if (bytes.starts_with("RIFF")) return DecodeWav(bytes);
  if (bytes.starts_with("OggS")) return DecodeOgg(bytes);
  throw Error("neither a WAV nor an Ogg Vorbis sound");
}

}  // namespace lantern
