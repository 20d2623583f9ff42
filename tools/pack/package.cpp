#include "pack/package.h"

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "assets/file_helper.h"
#include "assets/file_map.h"
#include "core/byte_text.h"
#include "engine/base/files.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

// A data directory has a script pack too, but also the client's logs.
bool MayReplace(const fs::path& folder) {
  if (!fs::exists(folder) || (fs::is_directory(folder) && fs::is_empty(folder))) return true;
  const bool isPackage = FileExists(folder / Content::kScriptPack) || FileExists(folder / FileMap::kFileName);
  return isPackage && !fs::exists(folder / "logs");
}

// Afterwards `staged` holds what the target held, if anything.
void Swap(const fs::path& staged, const fs::path& target) {
  if (!fs::exists(target)) return fs::rename(staged, target);
  if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return;
  // Not every file system can exchange two names.
  const fs::path aside = TemporaryPathBeside(target.string());
  fs::rename(target, aside);
  fs::rename(staged, target);
  fs::rename(aside, staged);
}

}  // namespace

void Package::AddVersions(const ServerTree& server) {
  FileSet added;
  for (const auto& [path, bytes] : _content.resources) {
    if (const int version = server.FindVersion(path, bytes))
      added[CompanionOf(path)] = std::to_string(version);
  }
  // With the table, a client takes the package for that whole main version and looks no further.
  if (server.Offers(_content.resources)) {
    added[KFileHelper::VERSIONS_FILE] = server.GetVersionsFile();
    added[CompanionOf(KFileHelper::VERSIONS_FILE)] = std::to_string(server.GetMainVersion());
  }
  _content.resources.merge(added);
}

void Package::Scramble(const std::string& secret) {
  FileSet plain = std::exchange(_content.resources, {});
  // The first start reads the settings before the map; a restart reads them through it.
  if (const auto config = _content.settings.find(Content::kConfigFile); config != _content.settings.end()) {
    plain.insert(*config);
  }

  // Keys and names derive from the secret, so that the same input still gives the same bytes.
  FileMap map;
  map.Add(FileMap::kKeyName, Md5Text(FileMap::kKeyName + secret));
  for (auto& [path, bytes] : plain) {
    const std::string storedName = "data/" + Md5Text(secret + path);
    map.Add(path, storedName);
    map.Scramble(bytes);
    _content.resources[storedName] = std::move(bytes);
  }
  _content.resources[FileMap::kFileName] = map.Encode(secret);
}

void Package::Write(const std::string& folder) const {
  const fs::path target = KFileHelper::NormalPath(fs::weakly_canonical(fs::absolute(folder)).string());
  if (!MayReplace(target)) throw Error("{} is neither empty nor a package", folder);

  // A run that was killed left its tree beside the target, under a name like this one.
  RemoveLeftoverTemporaryFolders(target.parent_path().string());
  const std::string staged = TemporaryPathBeside(target.string());
  const ScopeExit cleanUp([&] {
    std::error_code ignored;
    fs::remove_all(staged, ignored);
  });
  for (const FileSet* files : {&_content.settings, &_content.resources}) {
    for (const auto& [path, bytes] : *files) WriteFileAtomically(staged + '/' + path, bytes);
  }
  Swap(staged, target);
}

}  // namespace lantern
