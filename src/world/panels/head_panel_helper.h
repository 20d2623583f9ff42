// Loads head-panel templates from UI bundles and pools the panels made from them, per template.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/base/handle.h"

namespace lantern {

class HeadPanel;
class Holon;
class KAsset;
class Transform;

// Templates and pools are keyed by the bundle's own name, which scripts also use as the resource name.
class KHeadPanelHelper {
 public:
  using Pool = std::deque<Handle<HeadPanel>>;

  static constexpr std::string_view kRecycleRootName = "HeadPanelRecycleRoot";
  static constexpr std::string_view kTemplatePrefix = "headPanel_";

  // Scripts learn of the template through GameLuaInterface.OnHeadPanelLoadComplete(name).
  static void LoadTemplete(const std::string& resName);
  static bool HasTemplete(std::string_view resName);
  // The oldest pooled panel just as it was released, still under the recycle root, or a new active copy of
  // the template at the top of the scene. Null, with an error, without a template.
  static HeadPanel* GetHeadPanel(const std::string& resName);
  // Pools the panel as it is, unless its pool is full; then destroys it.
  static void Release(HeadPanel* headPanel);

  static void SetDefaultMaxRecycleCount(int count) { _defaultMaxRecycleCount = count; }
  static void SetMaxRecycleCount(const std::string& resName, int max) { _maxRecycleCounts[resName] = max; }
  static int GetMaxRecycleCount(const std::string& resName);
  static Pool& GetHeadPanelPool(const std::string& resName);

  // Forgets the templates, the pools and the bundles without destroying anything; the limits stay.
  static void Clear();

  // Hidden, so that what lies under it is hidden too. Made on first use.
  static Transform* GetRecycleRoot();

 private:
  static void OnTemplateLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset);

  static inline Handle<Holon> _recycleRoot;
  static inline std::map<std::string, Handle<Holon>, std::less<>> _templates;
  static inline std::map<std::string, Pool, std::less<>> _pools;
  static inline std::map<std::string, int, std::less<>> _maxRecycleCounts;
  static inline int _defaultMaxRecycleCount = 20;
  static inline std::map<std::string, std::shared_ptr<KAsset>> _assets;
};

}  // namespace lantern
