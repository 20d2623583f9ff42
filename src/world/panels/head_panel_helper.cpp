/*
 * Turns loaded UI bundles into hidden template holons and serves head panels copied from them.
 * LoadTemplete must have finished for a name before GetHeadPanel can serve it; scripts are
 * notified at that point. Release puts a panel back in the pool that its `resName` selects, and
 * GetHeadPanel empties that pool before it copies the template again. All state is static and
 * shared by every caller.
 */
#include "world/panels/head_panel_helper.h"

#include <algorithm>

#include "assets/bundle_loader.h"
#include "assets/file_helper.h"
#include "core/game_lua_helper.h"
#include "core/logger.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/scene/instantiate.h"
#include "world/panels/head_panel.h"

namespace lantern {
namespace {

const Kind& kHeadPanelHelperKind =
    Describe<KHeadPanelHelper>("KHeadPanelHelper")
        .Exported("Framework")
        .Static("LoadTemplete", &KHeadPanelHelper::LoadTemplete)
        .Static("HasTemplete", &KHeadPanelHelper::HasTemplete)
        .Static("GetHeadPanel", &KHeadPanelHelper::GetHeadPanel)
        .Static("Release", &KHeadPanelHelper::Release)
        .Static("SetDefaultMaxRecycleCount", &KHeadPanelHelper::SetDefaultMaxRecycleCount)
        .Static("SetMaxRecycleCount", &KHeadPanelHelper::SetMaxRecycleCount)
        .Static("GetMaxRecycleCount", &KHeadPanelHelper::GetMaxRecycleCount)
        .Static("Clear", &KHeadPanelHelper::Clear)
        .StaticProperty("recycleRoot", &KHeadPanelHelper::GetRecycleRoot);

}  // namespace

void KHeadPanelHelper::LoadTemplete(const std::string& resName) {
  Require(Services::uiLoader).Load(KFileHelper::UI_DIR + resName, &KHeadPanelHelper::OnTemplateLoaded);
}

void KHeadPanelHelper::OnTemplateLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  // A failed load leaves the name without a template; the loader has said why.
  AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr;
  if (!bundle) return;
  // Holding the asset keeps it alive for the template's sake. The key is the load path, while
  // templates and pools go by the bundle's name.
  _assets[path] = asset;
  const std::string name = bundle->GetName();
  if (!HasTemplete(name)) {
    const Ref<Object> main = TarnExtension::GetMainAsset(*bundle);
    Holon* original = main ? main->As<Holon>() : nullptr;
    // Returning here also skips the notice to scripts.
    if (!original) return Logger::Error("LoadTemplete Error, no template in ", path);
    Holon& copy = *Instantiate(*original, GetRecycleRoot());
    // Release chooses the pool by `resName`, so the name is set on the template before any panel
    // is copied from it.
    if (auto* panel = copy.GetComponent<HeadPanel>()) panel->resName = name;
    copy.SetName(std::string(kTemplatePrefix) + name);
    _templates[name] = &copy;
  }
  // Also reached when the template already existed, so a repeated load notifies scripts again.
  GameLuaHelper::OnHeadPanelLoadComplete(name);
}

bool KHeadPanelHelper::HasTemplete(std::string_view resName) {
  const auto found = _templates.find(resName);
  // An entry whose handle is empty counts as absent, which lets a later load replace it.
  return found != _templates.end() && found->second;
}

HeadPanel* KHeadPanelHelper::GetHeadPanel(const std::string& resName) {
  if (!HasTemplete(resName)) {
    Logger::Error("GetHeadPanel Error, do not has template:", resName);
    return nullptr;
  }
  Pool& pool = GetHeadPanelPool(resName);
  // Drops empty handles until a live one turns up: a pool of empty, A, B gives A and keeps B.
  while (!pool.empty()) {
    // Copied, because pop_front destroys the element in the deque.
    const Handle<HeadPanel> pooled = pool.front();
    pool.pop_front();
    if (pooled) return pooled.Get();
  }
  Holon& copy = *Instantiate(*_templates[resName], nullptr, true);
  return copy.GetComponent<HeadPanel>();
}

void KHeadPanelHelper::Release(HeadPanel* headPanel) {
  if (!headPanel) return Logger::Error("HeadPanel Release Error, headPanel == null");
  if (headPanel->resName.empty())
    return Logger::Error("HeadPanel Release Error, string.IsNullOrEmpty(resName)");
  Pool& pool = GetHeadPanelPool(headPanel->resName);
  // Releasing a pooled panel again does nothing. This must precede the limit check, or a panel
  // already in a full pool would be destroyed while still listed there.
  if (std::ranges::find(pool, Handle<HeadPanel>(headPanel)) != pool.end()) return;
  // With a limit of 20, the twenty-first panel is destroyed. cmp_greater_equal compares by true
  // value, so a negative limit pools nothing instead of turning into a huge unsigned number.
  if (std::cmp_greater_equal(pool.size(), GetMaxRecycleCount(headPanel->resName))) {
    return TarnExtension::HideAndDestory(*headPanel->GetHolon(), 0);
  }
  headPanel->GetTransform()->SetParent(GetRecycleRoot(), false);
  pool.emplace_back(headPanel);
}

// Read at each release, so lowering a limit does not shrink a pool that is already larger.
int KHeadPanelHelper::GetMaxRecycleCount(const std::string& resName) {
  const auto found = _maxRecycleCounts.find(resName);
  return found != _maxRecycleCounts.end() ? found->second : _defaultMaxRecycleCount;
}

KHeadPanelHelper::Pool& KHeadPanelHelper::GetHeadPanelPool(const std::string& resName) {
  return _pools[resName];
}

// Templates must be loaded again before GetHeadPanel can succeed. The recycle root is kept and
// reused.
void KHeadPanelHelper::Clear() {
  _assets.clear();
  _pools.clear();
  _templates.clear();
}

Transform* KHeadPanelHelper::GetRecycleRoot() {
  if (!_recycleRoot) {
    _recycleRoot = Holon::Create(std::string(kRecycleRootName));
    _recycleRoot->SetActive(false);
  }
  return _recycleRoot->GetTransform();
}

}  // namespace lantern
