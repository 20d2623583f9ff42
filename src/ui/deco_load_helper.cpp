#include "ui/deco_load_helper.h"

#include <deque>
#include <map>

#include "assets/bundle_loader.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/base/clock.h"
#include "engine/base/frame.h"
#include "engine/base/text_util.h"
#include "engine/reflect/script_value.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "ui/bundle_name.h"

namespace lantern {
namespace {

constexpr float kSweepInterval = 1;

struct DecoParentInfo {
  Handle<Transform> transform;
  std::string categoryName;
  KUIDecoLoadHelper::OnCreate onCreate;
};

struct UIDecoInfo {
  std::string resourceName;
  bool keepAsset = false;
  bool loadComplete = false;
  Handle<Holon> blueprint;
  std::shared_ptr<KAsset> asset;
  std::deque<DecoParentInfo> waitList;
  std::vector<DecoParentInfo> useList;  // stays empty for a kept decoration
};

std::map<std::string, std::shared_ptr<UIDecoInfo>> records;
Handle<Holon> templateRoot;
float lastUpdateTime = 0;

const ShutdownHook kReleaseDecorations(&KUIDecoLoadHelper::Clear);

Transform* GetTempleteRoot() {
  if (!templateRoot) {
    templateRoot = Holon::CreateRect("ItemQualityTempleteRoot");
    templateRoot->SetActive(false);
  }
  return templateRoot->GetTransform();
}

void RemoveDeco(Transform& parent, std::string_view category) {
  const auto children = parent.Children();
  for (Transform* child : std::vector(children.begin(), children.end())) {
    if (child->GetName() == category) TarnExtension::HideAndDestory(*child->GetHolon());
  }
  const auto isOfPlace = [&](const DecoParentInfo& entry) {
    return entry.transform.Get() == &parent && entry.categoryName == category;
  };
  for (const auto& [name, deco] : records) {
    std::erase_if(deco->waitList, isOfPlace);
    std::erase_if(deco->useList, isOfPlace);
  }
}

Holon* CreateDeco(Holon* blueprint, Transform& parent, const std::string& category) {
  if (!blueprint) {
    Logger::Error("CreateDeco Error, templete == null");
    return nullptr;
  }
  Holon* clone = Instantiate(*blueprint, &parent);
  clone->SetName(category);
  if (RectTransform* rect = clone->GetRectTransform()) {
    const RectTransform* around = clone->GetComponent<Canvas>() ? parent.AsRect() : nullptr;
    rect->SetAnchoredPosition(around ? around->GetSizeDelta() * 0.5f : Vector2());
  }
  return clone;
}

// The use is entered before the callback runs, which may replace this very decoration.
void Serve(UIDecoInfo& deco, const DecoParentInfo& entry) {
  Transform* parent = entry.transform.Get();
  if (!parent) return;
  if (!deco.keepAsset) deco.useList.push_back({parent, entry.categoryName});
  Holon* clone = CreateDeco(deco.blueprint.Get(), *parent, entry.categoryName);
  if (entry.onCreate && !IsExpired(entry.onCreate)) entry.onCreate(clone, parent, entry.categoryName);
}

void OnLoadFailed(const UIDecoInfo& deco) {
  records.erase(deco.resourceName);
  if (FindBundleWord(deco.resourceName).empty()) {
    Logger::Error("LoadDecoCallback Error, match.Groups.Count < 2)");
  } else {
    Logger::Error("LoadDecoCallback Error, asset == null, name:", deco.resourceName);
  }
}

void LoadDecoCallback(UIDecoInfo& deco, const std::shared_ptr<KAsset>& asset) {
  AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr;
  if (!bundle) return OnLoadFailed(deco);
  deco.loadComplete = true;
  const Ref<Object> mainAsset = TarnExtension::GetMainAsset(*bundle);
  Holon* original = mainAsset ? mainAsset->As<Holon>() : nullptr;
  if (!original) return Logger::Error("LoadDecoCallback Error, go == null");
  deco.blueprint = Instantiate(*original, GetTempleteRoot());
  deco.asset = asset;

  // From the live list, because a callback may withdraw a later entry.
  while (!deco.waitList.empty()) {
    const DecoParentInfo entry = std::move(deco.waitList.front());
    deco.waitList.pop_front();
    RunGuarded([&] { Serve(deco, entry); });
  }
}

std::shared_ptr<UIDecoInfo> FindOrLoad(const std::string& name, bool keep) {
  if (const auto found = records.find(name); found != records.end()) return found->second;
  const auto deco = std::make_shared<UIDecoInfo>(UIDecoInfo{.resourceName = name, .keepAsset = keep});
  const auto arrive = [record = std::weak_ptr(deco)](const std::string&,
                                                     const std::shared_ptr<KAsset>& asset) {
    if (const auto waiting = record.lock()) LoadDecoCallback(*waiting, asset);
  };
  Require(Services::uiLoader).Load(KFileHelper::UI_DIR + name, arrive);
  if (keep) Logger::Info("Load keep asset deco:", name);
  return records[name] = deco;
}

}  // namespace

void KUIDecoLoadHelper::ShowDeco(std::string_view resourceName, Transform& parent,
                                 const std::string& categoryName, bool keepReference, OnCreate onCreate) {
  RemoveDeco(parent, categoryName);
  if (resourceName.empty()) return;
  const auto deco = FindOrLoad(ToLower(resourceName), keepReference);
  if (keepReference != deco->keepAsset) Logger::Error("keepReference != deco.keepAsset:", deco->resourceName);
  DecoParentInfo entry{&parent, categoryName, std::move(onCreate)};
  if (deco->loadComplete) {
    Serve(*deco, entry);
  } else {
    deco->waitList.push_back(std::move(entry));
  }
}

void KUIDecoLoadHelper::Update() {
  if (Clock::Time() - lastUpdateTime < kSweepInterval) return;
  lastUpdateTime = Clock::Time();
  std::vector<std::shared_ptr<UIDecoInfo>> unused;
  for (const auto& [name, deco] : records) {
    if (!deco->loadComplete || deco->keepAsset) continue;
    std::erase_if(deco->useList, [](const DecoParentInfo& entry) { return !entry.transform; });
    if (deco->useList.empty()) unused.push_back(deco);
  }
  for (const auto& deco : unused) {
    Logger::Info("Remove UIDecoInfo:", deco->resourceName);
    if (deco->blueprint) TarnExtension::HideAndDestory(*deco->blueprint);
    records.erase(deco->resourceName);
  }
}

void KUIDecoLoadHelper::Clear() {
  for (const auto& [name, deco] : std::exchange(records, {})) deco->waitList.clear();
  if (Holon* root = std::exchange(templateRoot, nullptr).Get()) TarnExtension::HideAndDestory(*root);
}

}  // namespace lantern
