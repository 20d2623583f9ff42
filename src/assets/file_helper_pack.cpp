// Packing the files of a folder for the log upload.
#include <fnmatch.h>

#include "assets/file_helper.h"
#include "core/binary_writer.h"
#include "core/logger.h"
#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

// Of a file's content, and of its compressed form.
constexpr size_t kMaxEntrySize = 1 << 20;

// Only '*' and '?' are special, and "*.*" also takes names without a dot.
bool Matches(const std::string& name, const std::string& pattern) {
  return pattern == "*.*" ||
         fnmatch(ReplaceAll(pattern, "[", "[[]").c_str(), name.c_str(), FNM_NOESCAPE) == 0;
}

void PackFile(BinaryWriter& writer, const std::string& folder, const std::string& name) {
  const std::optional<std::string> bytes = ReadWholeFile(folder + '/' + name, kMaxEntrySize);
  if (!bytes) throw Error("cannot read {}/{}", folder, name);
  if (bytes->empty()) return;
  const std::string packed = Gzip(*bytes);
  if (packed.size() > kMaxEntrySize) return;
  writer.WriteString(name);
  writer.WriteInt32(static_cast<int32_t>(packed.size()));
  writer.WriteBytes(packed);
}

}  // namespace

void KFileHelper::PackFiles(BinaryWriter& bw, const std::string& path, const std::string& pattern,
                            std::string_view header) {
  std::vector<std::string> names;
  if (!Logger::Guard("pack files", [&] { names = ListFiles(path); })) return;

  if (!header.empty()) bw.WriteString(header);
  for (const std::string& name : names) {
    if (Matches(name, pattern)) Logger::Guard("pack file error", [&] { PackFile(bw, path, name); });
  }
  bw.Close();
}

}  // namespace lantern
