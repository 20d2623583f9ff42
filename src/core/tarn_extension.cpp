/*
 * Resets transforms, removes children, finds a bundle's main asset and prints lists. Both ways of
 * removing children work through handles that ChildObjects gathers beforehand, and the listing
 * form of Print passes its text to the plain one.
 */
#include "core/tarn_extension.h"

#include "core/logger.h"
#include "engine/bundle/asset_bundle.h"

namespace lantern {
namespace {

// Hiding or destroying one child runs callbacks, which may do away with the others.
std::vector<Handle<Holon>> ChildObjects(const Transform& parent) {
  std::vector<Handle<Holon>> children;
  for (const Transform* child : parent.Children()) children.emplace_back(child->GetHolon());
  return children;
}

}  // namespace

void TarnExtension::ResetLocalValue(Transform& tsf) {
  tsf.SetLocalPosition({0, 0, 0});
  tsf.SetLocalScale({1, 1, 1});
  tsf.SetLocalRotation({1, 0, 0, 0});
}

void TarnExtension::HideAndDestory(Holon& go, float delay) {
  go.SetActive(false);
  Destroy(&go, delay);
}

void TarnExtension::CleanChildren(Transform& tsf) {
  for (const Handle<Holon>& child : ChildObjects(tsf)) {
    // The handle is empty when a callback run for an earlier child has already destroyed this one.
    if (!child) continue;
    child->SetName(child->GetName() + "_WaitDestory");
    HideAndDestory(*child);
  }
}

void TarnExtension::CleanChildrenImmediate(Transform& tsf) {
  for (const Handle<Holon>& child : ChildObjects(tsf)) DestroyNow(child.Get());
}

std::optional<std::string> TarnExtension::GetMainAssetName(AssetBundle& assetBundle) {
  std::vector<std::string> names = assetBundle.GetAllAssetNames();
  if (names.empty()) return std::nullopt;
  return std::move(names.front());
}

Ref<Object> TarnExtension::GetMainAsset(AssetBundle& assetBundle) { return assetBundle.GetMainAsset(); }

void TarnExtension::Print(std::string_view info) { Logger::Warn(info); }

std::string TarnExtension::Print(const std::vector<std::optional<std::string>>* list, std::string_view name) {
  // Stands only when the list pointer itself is null. An empty list still gets its heading, with
  // count:0, and an absent element prints as null.
  std::string text = fmt::format("List {} Is Null", name);
  if (list) {
    text = fmt::format("PrintListInfo:{}, count:{}\n{{\n", name, list->size());
    for (const auto& element : *list) text += fmt::format("\t{}\n", element.value_or("null"));
    text += "}\n";
  }
  Print(text);
  return text;
}

}  // namespace lantern
