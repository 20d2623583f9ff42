/*
 * Fetches view templates by lower-cased name and answers the callers that wait for them. A request
 * joins the record that is loading, is answered from a held template, or starts a bundle load. The
 * loaded bundle comes back through LoadAssetBundleCallback, and Deliver then settles the record
 * and calls the waiters. Only names that are reserved at that moment keep their template; other
 * records go once they are delivered. Callbacks and tasklets hold the cache weakly, so work that
 * finishes after its end does nothing.
 */
#include "ui/view_template_cache.h"

#include <algorithm>

#include "assets/bundle_loader.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/scene/instantiate.h"
#include "ui/bundle_name.h"
#include "ui/view_script.h"

namespace lantern {

void ViewTemplateCache::LoadViewScriptBlueprint(std::string_view viewName, BlueprintCallback callback) {
  const std::string name = ToLower(viewName);
  ViewLoadInfo* record = Find(name);
  // A record that is not loading and whose root handle has gone null is stale, so the load starts
  // again.
  if (!record || !(record->loading || record->held.root)) record = &StartLoading(name);
  if (!callback) return;
  if (record->loading) {
    record->waitCallback.push_back(std::move(callback));
  } else {
    // The answer goes through a tasklet even though the template is here, so that the callback
    // never runs inside this call.
    Services::CreateTasklet(HandOver(weak_from_this(), record->held, std::move(callback)));
  }
}

void ViewTemplateCache::PreLoadView(std::string_view viewName) {
  // The name is reserved before the load starts, since Deliver drops the template of a name that
  // is not reserved.
  _reservedNames.insert(ToLower(viewName));
  LoadViewScriptBlueprint(viewName, nullptr);
}

void ViewTemplateCache::SetReservedViewNameSet(const std::vector<std::string>& names) {
  _reservedNames.clear();
  for (const std::string& name : names) _reservedNames.insert(ToLower(name));
}

void ViewTemplateCache::RemoveReservedView(std::string_view viewName) {
  const std::string name = ToLower(viewName);
  _reservedNames.erase(name);
  // A record that is still loading stays, because callers may wait on it. Deliver removes it
  // later, as the name is no longer reserved.
  if (const ViewLoadInfo* record = Find(name); record && !record->loading) Remove(name);
}

void ViewTemplateCache::AddReservedView(const ViewScript& view) {
  Holon* root = view.GetViewGoRoot();
  if (!root) return Logger::Error("AddKeepView Error, go == null");
  const std::string name = ToLower(view.GetViewName());
  // This check keeps to one record per name, which Find relies on, as it returns the first match.
  if (Find(name)) throw Error("AddReservedView: the view {} already has a template record", name);

  const Ref<Holon> shelf = Holon::CreateTemplate(name);
  Holon* copy = Instantiate(*root, shelf->GetTransform());
  _records.push_back({.viewName = name, .loading = false, .held = {copy, view.GetAsset(), shelf}});
}

void ViewTemplateCache::PrintViewLoadInfo() const {
  std::string text = "ViewManager.PrintViewLoadInfo:\n";
  for (const ViewLoadInfo& record : _records) {
    // The second value is true when nobody waits for the view.
    text += fmt::format("{}:{}, {}\n", record.viewName, BoolText(static_cast<bool>(record.held.root)),
                        BoolText(record.waitCallback.empty()));
  }
  Logger::Warn(text);
}

// The parameters are taken by value because the tasklet outlives the call. The copied blueprint
// keeps the asset and the shelf alive over the wait, while its root is only a handle and is read
// afterwards.
Tasklet ViewTemplateCache::HandOver(std::weak_ptr<ViewTemplateCache> cache, Blueprint blueprint,
                                    BlueprintCallback callback) {
  co_await NextFrame();
  if (!cache.expired()) callback(blueprint.root.Get(), blueprint.asset);
}

Tasklet ViewTemplateCache::LoadViewGoAsync(std::weak_ptr<ViewTemplateCache> cache, std::string name,
                                           std::shared_ptr<KAsset> asset) {
  AssetBundle& bundle = *asset->GetAssetBundle();
  const auto request =
      bundle.LoadAssetAsync(TarnExtension::GetMainAssetName(bundle).value_or(""), KindOf<Holon>());
  co_await request;
  // The cache is locked only after the wait, so a pending request does not prolong its life.
  if (const auto self = cache.lock()) {
    self->Deliver(name, request->GetAsset(), asset, "view manager load view async callback");
  }
}

// The pointer leads into the vector, so it is valid only until a record is added or removed.
ViewTemplateCache::ViewLoadInfo* ViewTemplateCache::Find(std::string_view name) {
  const auto found = std::ranges::find(_records, name, &ViewLoadInfo::viewName);
  return found == _records.end() ? nullptr : &*found;
}

void ViewTemplateCache::Remove(const std::string& name) {
  std::erase_if(_records, [&](const ViewLoadInfo& record) { return record.viewName == name; });
}

ViewTemplateCache::ViewLoadInfo& ViewTemplateCache::StartLoading(const std::string& name) {
  const auto arrive = [cache = weak_from_this(), name](const std::string& path,
                                                       const std::shared_ptr<KAsset>& asset) {
    if (const auto self = cache.lock()) self->LoadAssetBundleCallback(name, path, asset);
  };
  Require(Services::uiLoader).Load(KFileHelper::UI_DIR + name + ".kui", arrive, KAssetLoader::MAX_PRIORITY);
  // This clears a stale record of the same name before the new one is added.
  Remove(name);
  return _records.emplace_back(ViewLoadInfo{.viewName = name});
}

void ViewTemplateCache::LoadAssetBundleCallback(const std::string& name, const std::string& path,
                                                const std::shared_ptr<KAsset>& asset) {
  AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr;
  if (!bundle) {
    // Removing the record drops its waiters unanswered, and lets the next request try the load
    // again.
    Remove(name);
    return Logger::Error("LoadAssetBundleCallback Error, ", asset ? "ab" : "asset", " == null, path:", path);
  }
  // A view's name is one word. A bundle of any other name is no view.
  const ViewLoadInfo* record = FindBundleWord(path) == name ? Find(name) : nullptr;
  if (!record) return;
  // With no waiter, as after a preload, the main asset is loaded asynchronously. If somebody
  // waits, it is fetched at once.
  if (record->waitCallback.empty()) {
    Services::CreateTasklet(LoadViewGoAsync(weak_from_this(), name, asset));
  } else {
    Deliver(name, TarnExtension::GetMainAsset(*bundle).Get(), asset, "view manager load callback");
  }
}

// The record is settled first, so that a callback may ask for the same view again.
void ViewTemplateCache::Deliver(const std::string& name, Object* mainAsset,
                                const std::shared_ptr<KAsset>& asset, std::string_view errorContext) {
  ViewLoadInfo* record = Find(name);
  // The record can be gone by now, for instance when Clear ran during the asynchronous load.
  if (!record) return;
  Holon* blueprint = mainAsset ? mainAsset->As<Holon>() : nullptr;
  // The waiters are moved out first, since Remove below destroys the record that held them.
  const std::vector<BlueprintCallback> waiting = std::exchange(record->waitCallback, {});
  if (blueprint && _reservedNames.contains(name)) {
    record->loading = false;
    record->held = {blueprint, asset};
  } else {
    Remove(name);
  }
  Logger::Guard(errorContext, [&] {
    for (const BlueprintCallback& callback : waiting) callback(blueprint, asset);
  });
}

}  // namespace lantern
