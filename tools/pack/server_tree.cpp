/*
 * Keeps a folder in which every file carries a version in its name and older versions stay beside
 * newer ones. A small text file announces the main version, and a table stored under that version
 * says which version of each file belongs to it. The constructor loads the latest table, lookups
 * compare files with it, and Publish writes the next one.
 */
#include "pack/server_tree.h"

#include <algorithm>

#include "assets/file_helper.h"
#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

// The answer to the client's main-version request.
const std::string kMainVersionFile = "/version.txt";

}  // namespace

// Without the announcement the tree counts as new, with version 0 and an empty table. With it, the
// table must be readable, or the constructor throws.
ServerTree::ServerTree(std::string folder) : _folder(std::move(folder)) {
  if (!FileExists(_folder + kMainVersionFile)) return;
  _mainVersion = ParseInt(ReadWholeFile(_folder + kMainVersionFile).value_or("")).value_or(0);
  const std::string tablePath = PathOf(KFileHelper::VERSIONS_FILE, _mainVersion);
  std::optional<std::string> bytes = ReadWholeFile(tablePath);
  if (!bytes) throw Error("cannot read {}, which {}{} announces", tablePath, _folder, kMainVersionFile);
  _versionsFile = std::move(*bytes);
  _table = ParseVersionsFile(_versionsFile);
}

// Version 3 of ui/bag.kui is stored as ui/bag.kui.3 below the folder.
std::string ServerTree::PathOf(std::string_view path, int version) const {
  return fmt::format("{}/{}.{}", _folder, path, version);
}

int ServerTree::FindVersion(const std::string& path, std::string_view bytes) const {
  const auto listed = _table.find(path);
  if (listed == _table.end()) return 0;
  const int version = listed->second.version;
  // Compares the stored bytes themselves. A listed file that can't be read equals nothing and
  // gives 0, so Publish writes it anew.
  return ReadWholeFile(PathOf(path, version)) == bytes ? version : 0;
}

bool ServerTree::Offers(const FileSet& resources) const {
  const auto isCurrent = [this](const auto& file) { return FindVersion(file.first, file.second) != 0; };
  // Paths are unique on both sides, so equal counts and a match for every resource mean the same
  // set. A file deleted from the content shows up only in the count.
  return resources.size() == _table.size() && std::ranges::all_of(resources, isCurrent);
}

int ServerTree::Publish(const FileSet& resources) {
  // What a killed run was writing; a server that offers the tree never names these.
  RemoveLeftoverTemporaries(_folder);
  const int nextVersion = _mainVersion + 1;
  VersionTable table;
  int changed = 0;
  for (const auto& [path, bytes] : resources) {
    // Unchanged files keep their number: in main version 5, a file last changed in 2 is still
    // listed as 2.
    int version = FindVersion(path, bytes);
    if (version == 0) {
      version = nextVersion;
      WriteFileAtomically(PathOf(path, version), bytes);
      ++changed;
    }
    table[path] = {version, Saturate(bytes.size()), Crc32(bytes)};
  }

  _versionsFile = Gzip(FormatVersionsFile(table));
  WriteFileAtomically(PathOf(KFileHelper::VERSIONS_FILE, nextVersion), _versionsFile);
  // Must remain the last write, after the files and the table that it announces. If a run stops
  // earlier, the next one uses the same number again.
  WriteFileAtomically(_folder + kMainVersionFile, std::to_string(nextVersion));
  _mainVersion = nextVersion;
  // The loop above looks files up in the old table, so the new one replaces it only now.
  _table = std::move(table);
  return changed;
}

}  // namespace lantern
