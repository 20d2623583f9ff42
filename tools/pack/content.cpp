/*
 * Reads a content folder into memory and makes from it the set of files that the client loads. A
 * recursive walk sorts files into resources and settings and zips each folder with a bundle's
 * extension into one file. Build then adds what the tool generates: two packs, the UI manifest,
 * for which all bundles are test-loaded, and the file list. Each step works on the result of the
 * earlier ones, so their order matters. Nothing is written to disk here, and any fault ends the
 * build with an Error.
 */
#include "pack/content.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "assets/file_helper.h"
#include "assets/file_map.h"
#include "engine/base/files.h"
#include "engine/base/text_util.h"
#include "engine/bundle/zip_archive.h"
#include "pack/bundle_check.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

const std::string kFileList = "android/files.txt";

// Editors and version control leave hidden files about.
bool IsHidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// An unreadable file ends the build, so that it can't go missing from a pack unnoticed.
std::string ReadSource(const fs::path& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) throw Error("cannot read {}", path.string());
  return std::move(*bytes);
}

// Every file below the folder, named from `prefix` on.
void Gather(const fs::path& folder, const std::string& prefix, std::vector<ZipEntry>& entries) {
  // The iterator's order is unspecified, so callers sort the result. Folders get no entry of their
  // own, which means that empty ones vanish.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (IsHidden(entry)) continue;
    const std::string name = prefix + entry.path().filename().string();
    if (entry.is_directory()) {
      Gather(entry, name + '/', entries);
    } else {
      entries.push_back({name, ReadSource(entry)});
    }
  }
}

// Sorting by full name keeps the order of entries the same from run to run and machine to machine.
// A missing folder gives an empty list, so content may do without lua or settings.
std::vector<ZipEntry> SortedEntries(const fs::path& folder, const std::string& prefix) {
  std::vector<ZipEntry> entries;
  if (fs::is_directory(folder)) Gather(folder, prefix, entries);
  std::ranges::sort(entries, {}, &ZipEntry::name);
  return entries;
}

// The asset named like the bundle is its main asset, and of several such the JSON.
std::string MakeBundle(const fs::path& folder) {
  std::vector<ZipEntry> entries = SortedEntries(folder, "");
  // The stable sort keeps the order by name within each rank. In a folder bag.kui, bag.json comes
  // first, then bag.png, then the rest; art/bag.json counts among the rest because it lies in a
  // subfolder.
  std::ranges::stable_sort(entries, {}, [&](const ZipEntry& entry) {
    const fs::path name = entry.name;
    if (name.has_parent_path() || !EqualsIgnoringCase(name.stem().string(), folder.stem().string())) return 2;
    return name.extension() == ".json" ? 0 : 1;
  });
  return MakeZip(entries);
}

// emplace leaves an existing entry alone, so a file of the same path in the content is reported
// and not silently replaced.
void AddGenerated(FileSet& files, const std::string& path, std::string bytes) {
  if (!files.emplace(path, std::move(bytes)).second)
    throw Error("{}: the tool writes this file itself", path);
}

// The client joins paths into URLs and tables as they are.
void CheckPath(const std::string& path) {
  // Folders are checked as well, before the walk enters them. Names inside a bundle folder, lua or
  // settings don't come through here, as they end up as zip entries and not as paths.
  if (path.find_first_of(" \t\r\n?#%\\") != std::string::npos) {
    throw Error("{}: a path must not hold a blank or one of ? # % \\", path);
  }
  if (path == FileMap::kFileName || path == KFileHelper::VERSIONS_FILE || path.ends_with(".ver")) {
    throw Error("{}: the tool writes this file itself", path);
  }
}

void AddResources(const fs::path& folder, const std::string& prefix, Content& content) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string path = prefix + entry.path().filename().string();
    // `path` starts at the content folder, so only the top-level lua and settings are left for
    // Build to pack; a folder maps/lua is walked like any other.
    if (IsHidden(entry) || path == "lua" || path == "settings") continue;
    CheckPath(path);
    // Kept out of the resources, these two reach neither the file list nor a resource server.
    if (path == Content::kConfigFile || path == Content::kDeploymentFile) {
      content.settings[path] = ReadSource(entry);
    } else if (!entry.is_directory()) {
      // A plain file with a bundle's extension is taken as it is; only a folder of such a name
      // gets zipped.
      content.resources[path] = ReadSource(entry);
    } else if (IsBundlePath(path)) {
      content.resources[path] = MakeBundle(entry);
    } else {
      AddResources(entry, path + '/', content);
    }
  }
}

// The map becomes a JSON object of arrays, such as {"bag": ["common"]}, with keys and names in
// sorted order. The entry ui.json shares its stem with ui.kui, which makes it the main asset.
std::string MakeManifest(const Dependencies& dependencies) {
  const nlohmann::json manifest = {{"kind", "Manifest"}, {"dependencies", dependencies}};
  const ZipEntry entries[] = {{"ui.json", manifest.dump()}};
  return MakeZip(entries);
}

// Unless the content has a list of its own, an update fetches everything before the game starts.
void CompleteFileList(FileSet& resources) {
  // The list is filled before its own entry is made, so a generated list doesn't name itself.
  if (!resources.contains(kFileList)) {
    std::string list;
    for (const auto& [path, bytes] : resources) list += path + '\n';
    resources[kFileList] = std::move(list);
  }
  for (const std::string_view line : SplitLines(resources[kFileList])) {
    // Blank lines and lines that start with # are comments. No file can be mistaken for one, since
    // CheckPath refuses # in paths.
    if (line.empty() || line.starts_with('#') || resources.contains(line)) continue;
    throw Error("{}: there is no file {}", kFileList, line);
  }
}

}  // namespace

bool IsBundlePath(std::string_view path) {
  const std::string_view extension = ExtensionOf(path);
  return extension == ".kui" || extension == ".ab" || extension == ".kmap";
}

Content Content::Build(const std::string& folder) {
  if (!FolderExists(folder)) throw Error("there is no content folder {}", folder);
  Content content;
  FileSet& resources = content.resources;
  AddResources(folder, "", content);
  // Runs before the generated files are added, so it covers only what came from the content.
  for (const auto& [path, bytes] : resources) {
    if (bytes.empty()) throw Error("{}: the client cannot cache an empty file", path);
  }

  // The prefix stays in the entry names, as in lua/main.lua.
  AddGenerated(resources, kScriptPack, MakeZip(SortedEntries(folder + "/lua", "lua/")));
  AddGenerated(resources, "settings.pk", MakeZip(SortedEntries(folder + "/settings", "settings/")));
  // The argument is evaluated first, so the bundles are checked before the manifest joins the
  // resources.
  AddGenerated(resources, KFileHelper::UI_DIR + "ui.kui", MakeManifest(CheckBundles(resources)));
  // Has to come last: a generated list names the packs and the manifest too, and a list from the
  // content may refer to them.
  CompleteFileList(resources);
  return content;
}

}  // namespace lantern
