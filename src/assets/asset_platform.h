// What the asset pipeline needs of the platform services, which lie in a later layer.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lantern {

// The application fills in every member before anything is read.
struct AssetPlatform {
  static AssetPlatform& Get() {
    static AssetPlatform platform;
    return platform;
  }

  // Packaged files, by their stored names.
  std::function<std::optional<std::string>(const std::string& file)> loadAssetFile;
  std::function<bool(const std::string& file)> existAssetFile;
  // Must replace the target in one step, as WriteFileAtomically does.
  std::function<bool(const std::string& file, const std::string& targetPath)> copyAssetFile;

  std::function<std::string()> getDeviceModel;
  std::function<std::string()> getDeviceId;
  std::function<void(const std::string& step)> reportGameLog;
  std::function<void(int customerServiceSwitch)> setKf;
  std::function<void()> restartGame;
};

}  // namespace lantern
