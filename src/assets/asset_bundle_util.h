// How bundles and their platform folders are named.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

class AssetBundleUtil {
 public:
  static constexpr int kUiBundleType = 1;

  // In lower case, with ".kui".
  static std::string GetAssetBundleNameOfUI(std::string_view obj);
  // Only the UI type changes the name.
  static std::string GetAssetbundleName(int type, std::string_view name);
  // The file name without its extension.
  static std::string GetAssetNameByAssetbundleName(std::string_view obj);
  // Takes a platform code, such as Application::kPlatform. Throws for one that has no folder.
  static std::string GetResoucesFolderName(int platform);
};

}  // namespace lantern
