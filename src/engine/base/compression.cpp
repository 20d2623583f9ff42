/*
 * Runs whole buffers through zlib and hands back whole results. Both directions start from
 * StreamOver, which lends zlib the caller's bytes without copying them, so the input must outlive
 * the call. After a successful init, a ScopeExit frees zlib's state on each way out, exceptions
 * included. Gzip reports failure by throwing, while Gunzip and Crc32OfFile return an empty
 * optional.
 */
#include "engine/base/compression.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

// Adding 16 to the window bits tells zlib to use the gzip header and trailer in place of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;
// zlib counts in 32 bits, and the compressed form may be a little longer than its input.
constexpr size_t kMaxInput = std::numeric_limits<uInt>::max() / 2;

z_stream StreamOver(std::string_view input) {
  return {.next_in = reinterpret_cast<const Bytef*>(input.data()),
          .avail_in = static_cast<uInt>(input.size())};
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::optional<uint32_t> Crc32OfFile(const std::string& path) {
  constexpr size_t kPieceSize = 1 << 20;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
  if (!file) return std::nullopt;
  std::vector<char> piece(kPieceSize);
  uLong crc = 0;
  // The running value goes back in with each piece, so the result equals Crc32 over the whole
  // file. fread returns 0 at the end and on an error alike, and ferror below tells them apart.
  while (const size_t count = std::fread(piece.data(), 1, piece.size(), file.get())) {
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(piece.data()), count);
  }
  if (std::ferror(file.get())) return std::nullopt;
  return static_cast<uint32_t>(crc);
}

std::string Gzip(std::string_view bytes) {
  z_stream stream = StreamOver(bytes);
  if (bytes.size() > kMaxInput || deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                                               kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw Error("cannot compress {} bytes", bytes.size());
  }
  const ScopeExit end([&] { deflateEnd(&stream); });

  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  // One call is enough, because deflateBound sized the output for the worst case.
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  return packed;
}

std::optional<std::string> Gunzip(std::string_view packed, size_t maxSize) {
  z_stream stream = StreamOver(packed);
  if (packed.size() > kMaxInput || inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
  const ScopeExit end([&] { inflateEnd(&stream); });

  constexpr uInt kChunk = 64 * 1024;
  std::string bytes;
  int status = Z_OK;
  // Output grows by 64 KiB a round, so at most about one chunk beyond maxSize is ever held. With a
  // maxSize of 100, a stream of 101 bytes ends in the first round and is refused below. Input that
  // stops early makes inflate return an error status, which also ends the loop.
  while (status == Z_OK && stream.total_out <= maxSize) {
    bytes.resize(stream.total_out + kChunk);
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data() + stream.total_out);
    stream.avail_out = kChunk;
    status = inflate(&stream, Z_NO_FLUSH);
  }
  if (status != Z_STREAM_END || stream.total_out > maxSize) return std::nullopt;
  bytes.resize(stream.total_out);
  return bytes;
}

}  // namespace lantern
