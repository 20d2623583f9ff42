/*
 * Maps asset names to bundle names and platform codes to folder names, keeping no state; a code
 * without a folder throws.
 */
#include "assets/asset_bundle_util.h"

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

enum Platform { kMacEditor = 0, kWindowsPlayer = 2, kWindowsEditor = 7, kIPhonePlayer = 8, kAndroid = 11 };

}  // namespace

std::string AssetBundleUtil::GetAssetBundleNameOfUI(std::string_view obj) { return ToLower(obj) + ".kui"; }

std::string AssetBundleUtil::GetAssetbundleName(int type, std::string_view name) {
  return type == kUiBundleType ? GetAssetBundleNameOfUI(name) : std::string(name);
}

std::string AssetBundleUtil::GetAssetNameByAssetbundleName(std::string_view obj) {
  // For "ui/login.kui" the result is "login", and "a.b.kui" gives "a.b". Without a dot, rfind
  // returns npos and substr keeps the whole name.
  const std::string_view fileName = FileNameOf(obj);
  return std::string(fileName.substr(0, fileName.rfind('.')));
}

std::string AssetBundleUtil::GetResoucesFolderName(int platform) {
  switch (platform) {
    // Player and editor share a folder, so 2 and 7 both give "Win".
    case kWindowsPlayer:
    case kWindowsEditor: return "Win";
    case kMacEditor:
    case kIPhonePlayer: return "iOS";
    case kAndroid: return "Android";
    default: throw Error("the platform {} is not supported", platform);
  }
}

}  // namespace lantern
