#include "engine/bundle/zip_archive.h"

#include <algorithm>
#include <memory>

#include <zip.h>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

// 1 January 1980, the first day that the format can hold.
constexpr zip_uint16_t kFixedDosDate = 1 << 5 | 1;

// Deflating gives at most this many bytes for each byte that it reads, and storing one. Entries that claim
// more in all than that share their packed bytes, which lets a few kilobytes stand for gigabytes.
constexpr size_t kMostInflation = 1032;
// Room for an entry is first taken for this many times its packed bytes at most, which is more than art and
// text inflate to; beyond that it grows with what really comes out, so that a size claimed by a few bytes of
// directory takes no memory that the entry does not fill.
constexpr size_t kTrustedRatio = 64;
constexpr size_t kSmallestPiece = 64 << 10;

// An archive without entries is nothing but its end record. libzip would write no bytes at all for it.
constexpr std::string_view kEmptyArchive("PK\5\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

Source SourceOver(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free);
  if (!source) throw Error("out of memory");
  return source;
}

// The archive takes a share in the source.
zip_t* Open(const Source& source, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  const ScopeExit release([&] { zip_error_fini(&error); });
  zip_t* archive = zip_open_from_source(source.get(), flags, &error);
  if (!archive) throw Error("not a zip archive: {}", zip_error_strerror(&error));
  zip_source_keep(source.get());
  return archive;
}

bool AddEntry(zip_t* archive, const ZipEntry& entry) {
  const Source source = SourceOver(entry.bytes);
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source.get(), ZIP_FL_ENC_GUESS);
  if (index < 0) return false;
  zip_source_keep(source.get());
  return zip_file_set_dostime(archive, index, 0, kFixedDosDate, 0) == 0;
}

std::string ReadAll(zip_source_t* source) {
  zip_stat_t status;
  if (zip_source_stat(source, &status) != 0 || zip_source_open(source) != 0)
    throw Error("cannot read the archive");
  std::string bytes(status.size, '\0');
  zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  return bytes;
}

}  // namespace

ZipArchive::ZipArchive(std::string bytes) : _bytes(std::move(bytes)) {
  // libzip takes no bytes for an archive that is yet to be written.
  if (_bytes.empty()) throw Error("not a zip archive: the file is empty");
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(Open(SourceOver(_bytes), ZIP_RDONLY), &zip_discard);
  _archive = archive.get();
  ListEntries();
  archive.release();
}

ZipArchive::~ZipArchive() { zip_discard(_archive); }

void ZipArchive::ListEntries() {
  size_t room = kMaxContentSize;
  const auto count = static_cast<size_t>(zip_get_num_entries(_archive, 0));
  for (size_t index = 0; index < count; ++index) {
    zip_stat_t status;
    if (zip_stat_index(_archive, index, ZIP_FL_ENC_RAW, &status) != 0) throw Error(zip_strerror(_archive));
    if (status.size > room) throw Error("the archive holds more than {} MiB", kMaxContentSize >> 20);
    room -= status.size;
    if (kMaxContentSize - room > _bytes.size() * kMostInflation) {
      throw Error("its entries claim more than its {} bytes can inflate to", _bytes.size());
    }

    const std::string name = status.name;
    if (name.empty() || name.ends_with('/')) continue;
    const size_t packedSize = status.valid & ZIP_STAT_COMP_SIZE ? status.comp_size : 0;
    if (_entries.insert_or_assign(name, Entry{index, status.size, packedSize}).second) _names.push_back(name);
  }
}

std::optional<std::string> ZipArchive::Read(std::string_view name) const {
  const auto found = _entries.find(name);
  if (found == _entries.end()) return std::nullopt;
  const auto [index, size, packedSize] = found->second;
  zip_file_t* file = zip_fopen_index(_archive, index, 0);
  if (!file) throw Error("cannot read {}: {}", name, zip_strerror(_archive));
  const ScopeExit close([file] { zip_fclose(file); });

  std::string bytes;
  bytes.reserve(std::min(size, std::min(packedSize, _bytes.size()) * kTrustedRatio + kSmallestPiece));
  while (bytes.size() < size) {
    const size_t done = bytes.size();
    const size_t piece = std::min(size - done, std::max(done, kSmallestPiece));
    bytes.resize(done + piece);
    if (zip_fread(file, bytes.data() + done, piece) != static_cast<zip_int64_t>(piece))
      throw Error("the entry {} is damaged", name);
  }
  // Reading past the end is what makes libzip compare the CRC.
  char surplus;
  if (zip_fread(file, &surplus, 1) != 0) throw Error("the entry {} is damaged", name);
  return bytes;
}

std::optional<size_t> ZipArchive::SizeOf(std::string_view name) const {
  const auto found = _entries.find(name);
  if (found == _entries.end()) return std::nullopt;
  return found->second.size;
}

std::string MakeZip(std::span<const ZipEntry> entries) {
  if (entries.empty()) return std::string(kEmptyArchive);
  const Source output = SourceOver({});
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(Open(output, ZIP_TRUNCATE), &zip_discard);
  for (const ZipEntry& entry : entries) {
    if (!AddEntry(archive.get(), entry))
      throw Error("cannot add {}: {}", entry.name, zip_strerror(archive.get()));
  }
  if (zip_close(archive.get()) != 0) throw Error("cannot write the archive: {}", zip_strerror(archive.get()));
  archive.release();
  return ReadAll(output.get());
}

}  // namespace lantern
