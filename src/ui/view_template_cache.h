// Loads the templates that views are copied from, and holds those of the reserved views.
#pragma once

#include <set>
#include <vector>

#include "assets/asset.h"
#include "engine/scene/holon.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {

class ViewScript;

// Hold it in a shared_ptr. The case of a view's name does not matter.
class ViewTemplateCache : public std::enable_shared_from_this<ViewTemplateCache> {
 public:
  // The template is null when the bundle's main asset is no scene object.
  using BlueprintCallback = Callback<void(Holon* blueprint, std::shared_ptr<KAsset> asset)>;

  // Answers on a later frame, and never when the bundle fails to load. Without a callback it warms the cache.
  void LoadViewScriptBlueprint(std::string_view viewName, BlueprintCallback callback);
  void PreLoadView(std::string_view viewName);

  // Decides what later arrivals keep. Templates that are held already stay.
  void SetReservedViewNameSet(const std::vector<std::string>& names);
  void RemoveReservedView(std::string_view viewName);
  // Holds a copy of the view, as it is now, as the template of its name. Throws when the name has a record.
  void AddReservedView(const ViewScript& view);

  void PrintViewLoadInfo() const;
  // Forgets every record, and with them who waits.
  void Clear() { _records.clear(); }

 private:
  struct Blueprint {
    Handle<Holon> root;
    std::shared_ptr<KAsset> asset;
    Ref<Holon> shelf;  // keeps the copy that AddReservedView made, outside the scene
  };

  // It exists while its bundle loads, or while it holds a template.
  struct ViewLoadInfo {
    std::string viewName;
    bool loading = true;
    Blueprint held;
    std::vector<BlueprintCallback> waitCallback;
  };

  static Tasklet HandOver(std::weak_ptr<ViewTemplateCache> cache, Blueprint blueprint,
                          BlueprintCallback callback);
  static Tasklet LoadViewGoAsync(std::weak_ptr<ViewTemplateCache> cache, std::string name,
                                 std::shared_ptr<KAsset> asset);

  ViewLoadInfo* Find(std::string_view name);
  void Remove(const std::string& name);
  ViewLoadInfo& StartLoading(const std::string& name);
  void LoadAssetBundleCallback(const std::string& name, const std::string& path,
                               const std::shared_ptr<KAsset>& asset);
  void Deliver(const std::string& name, Object* mainAsset, const std::shared_ptr<KAsset>& asset,
               std::string_view errorContext);

  std::set<std::string> _reservedNames;
  std::vector<ViewLoadInfo> _records;  // in order of request
};

}  // namespace lantern
