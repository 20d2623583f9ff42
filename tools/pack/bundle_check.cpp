#include "pack/bundle_check.h"

#include <fmt/format.h>

#include "assets/file_helper.h"
#include "engine/base/files.h"
#include "engine/bundle/asset_bundle.h"

namespace lantern {
namespace {

class BundleChecker {
 public:
  explicit BundleChecker(const FileSet& files) : _files(files) {}

  // Any bundle may refer to the UI's, so those stay open. The others are opened one at a time.
  Dependencies Run() {
    std::map<std::string, Ref<AssetBundle>> uiBundles;
    for (const auto& [path, bytes] : _files) {
      if (IsBundlePath(path) && path.starts_with(KFileHelper::UI_DIR)) uiBundles[path] = Open(path, bytes);
    }
    for (const auto& [path, bundle] : uiBundles) {
      Check(path, *bundle);
      NoteDependencies(path, *bundle);
    }
    for (const auto& [path, bytes] : _files) {
      if (IsBundlePath(path) && !uiBundles.contains(path)) Check(path, *Open(path, bytes));
      ObjectTable::Collect();
    }

    if (!_faults.empty()) throw Error("{}", fmt::join(_faults, "\n"));
    return _dependencies;
  }

 private:
  static Ref<AssetBundle> Open(const std::string& path, const std::string& bytes) {
    Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(path, bytes);
    if (!bundle) throw Error("{}: the bundle is damaged or too large", path);
    bundle->StartReport();
    return bundle;
  }

  void Check(const std::string& path, AssetBundle& bundle) {
    bundle.LoadAllAssets();
    // A fault starts with the bundle's name and the entry's, so this makes it the source file's path.
    const std::string_view folder = std::string_view(path).substr(0, path.size() - FileNameOf(path).size());
    for (const std::string& fault : bundle.GetReport().faults) _faults.push_back(std::string(folder) + fault);
  }

  // The client looks for a dependency in the folder of the bundle that needs it.
  void NoteDependencies(const std::string& path, const AssetBundle& bundle) {
    for (const std::string& name : bundle.GetReport().referencedBundles) {
      _dependencies[bundle.GetName()].insert(name);
      const std::string expected = fmt::format("{}/{}", FolderOf(path), name);
      if (AssetBundle::Find(name) && !_files.contains(expected)) {
        _faults.push_back(fmt::format("{}: the bundle that it refers to must be {}", path, expected));
      }
    }
  }

  const FileSet& _files;
  Dependencies _dependencies;
  std::vector<std::string> _faults;
};

}  // namespace

Dependencies CheckBundles(const FileSet& files) { return BundleChecker(files).Run(); }

}  // namespace lantern
