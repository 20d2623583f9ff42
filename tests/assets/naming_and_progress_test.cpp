// The helpers that the running program offers but does not call itself.
#include <gmock/gmock.h>

#include "assets/asset_bundle_util.h"
#include "assets/updater.h"
#include "engine/base/error.h"

namespace lantern {
namespace {

TEST(AssetBundleUtil, NamesBundlesAndPlatformFolders) {
  EXPECT_EQ(AssetBundleUtil::GetAssetBundleNameOfUI("BagView"), "bagview.kui");
  EXPECT_EQ(AssetBundleUtil::GetAssetbundleName(AssetBundleUtil::kUiBundleType, "BagView"), "bagview.kui");
  EXPECT_EQ(AssetBundleUtil::GetAssetbundleName(0, "BagView"), "BagView");

  const std::pair<std::string_view, std::string_view> kAssetNames[] = {
      {"res/android/resources/ui/bagview.kui", "bagview"},
      {"a.b/c.d.kui", "c.d"},
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& [bundleName, assetName] : kAssetNames) {
    EXPECT_EQ(AssetBundleUtil::GetAssetNameByAssetbundleName(bundleName), assetName) << bundleName;
  }

  const std::pair<int, std::string_view> kFolders[] = {
      {2, "Win"}, {7, "Win"}, {0, "iOS"}, {8, "iOS"}, {11, "Android"}};
  for (const auto& [platform, folder] : kFolders) {
    EXPECT_EQ(AssetBundleUtil::GetResoucesFolderName(platform), folder) << platform;
  }
  for (const int unsupported : {1, 13, -1}) {
    EXPECT_THROW(AssetBundleUtil::GetResoucesFolderName(unsupported), Error) << unsupported;
  }
}

// Quick at first, slower in each band, and still from 0.95 on.
TEST(KUpdater, SimulatedProgressSlowsDownAndStopsShortOfTheEnd) {
  KUpdater updater(nullptr);
  constexpr std::pair<float, float> kStepBelow[] = {
      {0.3f, 0.1f}, {0.5f, 0.05f}, {0.7f, 0.03f}, {0.95f, 0.01f}};
  float progress = 0;
  for (int call = 0; progress < 0.95f; ++call) {
    ASSERT_LT(call, 100);
    const auto band =
        std::ranges::find_if(kStepBelow, [&](const auto& step) { return progress < step.first; });
    const float next = updater.CalcSimulateProgress();
    EXPECT_NEAR(next - progress, band->second, 1e-6) << progress;
    progress = next;
  }
  EXPECT_LT(progress, 0.96f);
  EXPECT_EQ(updater.CalcSimulateProgress(), progress);
}

}  // namespace
}  // namespace lantern
