// Everyday operations on scene objects, bundles and lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/holon.h"

namespace lantern {

class AssetBundle;

class TarnExtension {
 public:
  static void ResetLocalValue(Transform& tsf);
  // Hides the object at once. With no delay it goes at the end of the frame.
  static void HideAndDestory(Holon& go, float delay = 0);
  // Hides each child under a name ending in "_WaitDestory", so that no lookup finds it while it waits to go.
  static void CleanChildren(Transform& tsf);
  static void CleanChildrenImmediate(Transform& tsf);

  // Nothing, or null, for an empty bundle.
  static std::optional<std::string> GetMainAssetName(AssetBundle& assetBundle);
  static Ref<Object> GetMainAsset(AssetBundle& assetBundle);

  static void Clear(std::string& sb) { sb.clear(); }
  // These write a warning. The second also returns its listing.
  static void Print(std::string_view info);
  static std::string Print(const std::vector<std::optional<std::string>>* list, std::string_view name);
};

}  // namespace lantern
