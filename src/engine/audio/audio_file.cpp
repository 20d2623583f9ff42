#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <SDL_audio.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

// About 25 minutes of stereo sound at 44.1 kHz, counted as it is held: 16 bits a sample.
constexpr size_t kMaxDecodedBytes = size_t{256} << 20;
// A WAV file of 32-bit samples that decodes to that.
constexpr size_t kMaxWavBytes = 2 * kMaxDecodedBytes;
constexpr long kMaxFrequency = 384000;
// Even, so that no piece splits a frame of two channels.
constexpr size_t kConversionSamples = 1 << 16;

AudioSamples WithFormat(int channels, long frequency) {
  if (channels < 1 || channels > 2 || frequency < 1 || frequency > kMaxFrequency) {
    throw Error("cannot play {} channels at {} Hz", channels, frequency);
  }
  return {channels, static_cast<int>(frequency)};
}

void CheckSize(size_t bytes, size_t most = kMaxDecodedBytes) {
  if (bytes > most) throw Error("the sound is too long");
}

uint32_t ReadLittle(const std::string& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// What the chunks of a WAV file say of its samples, for a charge before SDL reserves their room.
struct WavShape {
  size_t dataBytes = 0;
  size_t bitsPerSample = 0;
};

// SDL reserves what a chunk claims before it reads, so a file of a few bytes could ask for gigabytes. A claim
// is cut to what the file holds, which is all that SDL would read of it anyway.
WavShape MakeChunkSizesHonest(std::string& wav) {
  constexpr size_t kHeaderSize = 12;  // "RIFF", its size, "WAVE"
  constexpr size_t kChunkHeaderSize = 8;
  constexpr size_t kBitsAt =
      14;  // in the "fmt " chunk, after the format, channels, rate, byte rate, block size
  WavShape shape;
  for (size_t at = kHeaderSize; at + kChunkHeaderSize <= wav.size();) {
    uint32_t claimed = ReadLittle(wav, at + 4, 4);
    const size_t held = wav.size() - at - kChunkHeaderSize;
    if (claimed > held) {
      claimed = static_cast<uint32_t>(held);
      for (int i = 0; i < 4; ++i) wav[at + 4 + i] = static_cast<char>(claimed >> (8 * i));
    }
    const std::string_view kind(wav.data() + at, 4);
    if (kind == "data") shape.dataBytes = claimed;
    if (kind == "fmt " && claimed >= kBitsAt + 2)
      shape.bitsPerSample = ReadLittle(wav, at + kChunkHeaderSize + kBitsAt, 2);
    at += kChunkHeaderSize + claimed + (claimed & 1);
  }
  return shape;
}

AudioSamples DecodeWav(std::string wav, std::string_view name) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 size = 0;
  CheckSize(wav.size(), kMaxWavBytes);
  const WavShape shape = MakeChunkSizesHonest(wav);
  // Charged before SDL copies the samples out, so that a sound the budget cannot hold is never decoded. A
  // compressed format decodes to more than its bytes, and the charge grows to that once it is known.
  const size_t expected =
      shape.dataBytes / std::max<size_t>(1, shape.bitsPerSample / CHAR_BIT) * sizeof(int16_t);
  CheckSize(expected);
  ContentBudget::Charge charge = ContentBudget::Require(name, expected);
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &data,
                      &size)) {
    throw Error("damaged WAV sound: {}", SDL_GetError());
  }
  const ScopeExit release([&] { SDL_FreeWAV(data); });
  std::string().swap(wav);  // SDL holds the samples now
  AudioSamples samples = WithFormat(format.channels, format.freq);
  const size_t sampleSize = SDL_AUDIO_BITSIZE(format.format) / CHAR_BIT;
  const size_t count = size / sampleSize;
  CheckSize(count * sizeof(int16_t));
  if (count == 0) return samples;

  SDL_AudioCVT conversion;
  if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS,
                        format.channels, format.freq) < 0) {
    throw Error("cannot convert the WAV sound: {}", SDL_GetError());
  }
  if (!charge.Resize(count * sizeof(int16_t)))
    throw Error("{}", ContentBudget::RefusalText(name, count * sizeof(int16_t)));
  samples.charge = std::move(charge);
  samples.values.resize(count);
  // The conversion works in place and may need several times the room of its result, so it goes a piece at a
  // time through a small buffer.
  const size_t pieceSize = kConversionSamples * sampleSize;
  std::vector<Uint8> piece(pieceSize * conversion.len_mult);
  auto* to = reinterpret_cast<Uint8*>(samples.values.data());
  for (size_t done = 0; done < count * sampleSize; done += pieceSize) {
    const size_t length = std::min(pieceSize, count * sampleSize - done);
    std::copy_n(data + done, length, piece.data());
    conversion.buf = piece.data();
    conversion.len = static_cast<int>(length);
    SDL_ConvertAudio(&conversion);
    const size_t converted =
        std::min(static_cast<size_t>(conversion.len_cvt), length / sampleSize * sizeof(int16_t));
    to = std::copy_n(piece.data(), converted, to);
  }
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

AudioSamples DecodeOgg(std::string_view bytes, std::string_view name) {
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
    const size_t count = size / sizeof(int16_t);
    std::vector<int16_t>& values = samples.values;
    if (values.size() + count > values.capacity()) {
      const size_t most = kMaxDecodedBytes / sizeof(int16_t);
      const size_t room = std::max(std::min(values.capacity() * 2, most), values.size() + count);
      CheckSize(room * sizeof(int16_t));
      if (!samples.charge.Resize(room * sizeof(int16_t)))
        throw Error("{}", ContentBudget::RefusalText(name, room * sizeof(int16_t)));
      values.reserve(room);
    }
    values.insert(values.end(), chunk, chunk + count);
  }
  return samples;
}

}  // namespace

AudioSamples DecodeAudio(std::string bytes, std::string_view name) {
  if (bytes.starts_with("RIFF")) return DecodeWav(std::move(bytes), name);
  if (bytes.starts_with("OggS")) return DecodeOgg(bytes, name);
  throw Error("neither a WAV nor an Ogg Vorbis sound");
}

}  // namespace lantern
