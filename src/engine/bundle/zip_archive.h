// Zip archives in memory: the container of packs and bundles.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/string_map.h"

struct zip;

namespace lantern {

// Reads stored and deflated entries. Use it from one thread at a time.
class ZipArchive {
 public:
  // What the entries of one archive may add up to once inflated.
  static constexpr size_t kMaxContentSize = 512 << 20;

  // Throws Error when the bytes are no zip archive, or claim more than the limit or than deflating could
  // give of them.
  explicit ZipArchive(std::string bytes);
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  ~ZipArchive();

  // Of the files, in the archive's order. Folders are left out.
  const std::vector<std::string>& GetNames() const { return _names; }
  bool Contains(std::string_view name) const { return _entries.contains(name); }
  // Empty when there is no such entry. Throws Error when it is damaged.
  std::optional<std::string> Read(std::string_view name) const;
  // What Read gives at most, which a whole entry fills: its size as the directory claims it.
  std::optional<size_t> SizeOf(std::string_view name) const;

 private:
  struct Entry {
    size_t index;
    size_t size;
    size_t packedSize;
  };

  void ListEntries();

  std::string _bytes;
  zip* _archive = nullptr;
  std::vector<std::string> _names;
  StringMap<Entry> _entries;
};

struct ZipEntry {
  std::string name;
  std::string bytes;
};

// Deflates the entries in the order given. The same entries always give the same bytes. Throws Error.
std::string MakeZip(std::span<const ZipEntry> entries);

}  // namespace lantern
