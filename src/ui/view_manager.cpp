/*
 * Builds the root object of the interface with one canvas per layer, and passes bundle events on
 * to the atlases and fonts. Init creates the root first, since the layers hang from it, and then
 * puts its own callbacks in front of the loader's earlier ones. UnInit empties the caches, gives
 * the loader its earlier callbacks back and destroys the root after a delay. Between the two,
 * Update runs the per-frame work, and the other methods find layers or switch them on and off.
 */
#include "ui/view_manager.h"

#include "assets/bundle_loader.h"
#include "core/logger.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "ui/deco_load_helper.h"

namespace lantern {
namespace {

// From layer 1 up.
constexpr const char* kLayerNames[] = {"DamageTipLayer", "RoleNameLayer", "MainScreenLayer",
                                       "DefaultLayer",   "TipsLayer",     "FrontUILayer",
                                       "AlertLayer",     "ReviveLayer",   "TopLayer"};

}  // namespace

bool ViewManager::Init() {
  _uiRoot = Holon::Create("_UIRoot");
  Holon::Create("_EventSystem", _uiRoot->GetTransform());
  CreateLayers();
  KAssetBundleLoader& loader = Require(Services::uiLoader);
  // The exchange installs the new hook and keeps the old one in a single step; OnBundleLoaded
  // calls the old one first, so earlier listeners still hear of each load.
  _earlierLoadingHook =
      std::exchange(loader.loadingCallback, KLoadingCallback(this, &ViewManager::OnBundleLoaded));
  _earlierDestroyHook =
      std::exchange(loader.destoryCallback, KAssetDestoryCallback(this, &ViewManager::OnBundleDestroyed));
  SpriteAtlases::MakeEmptySprite();
  return true;
}

void ViewManager::UnInit() {
  _atlases->ClearSprites();
  _fonts.Clear();
  _templates->Clear();
  _layers.clear();
  // The loader may already be gone at shutdown, and then there are no hooks to restore.
  if (const auto loader = Services::uiLoader) {
    loader->loadingCallback = std::exchange(_earlierLoadingHook, nullptr);
    loader->destoryCallback = std::exchange(_earlierDestroyHook, nullptr);
  }
  // The handle is emptied before the delayed destruction starts, so GetUIRootHolon returns null at
  // once and not 0.3 seconds later.
  if (Holon* root = std::exchange(_uiRoot, nullptr).Get())
    TarnExtension::HideAndDestory(*root, kDestroyDelay);
}

void ViewManager::Update() {
  _atlases->CheckImageReference();
  KUIDecoLoadHelper::Update();
}

void ViewManager::SetUIRootActive(bool active) {
  if (!_uiRoot) return Logger::Error("uiRoot == null");
  _uiRoot->SetActive(active);
}

Transform* ViewManager::GetViewLayerRoot(ViewLayerType type) const {
  // Begin and End are not in the map and give null, and so does a layer whose object has been
  // destroyed since.
  const auto found = _layers.find(type);
  return found != _layers.end() && found->second ? found->second->GetTransform() : nullptr;
}

void ViewManager::SetCanvasActive(const std::vector<ViewLayerType>& types, bool active) {
  for (ViewLayerType type : types) {
    if (const Transform* layer = GetViewLayerRoot(type)) layer->GetHolon()->SetActive(active);
  }
}

void ViewManager::SetAllCanvasActive() {
  for (const auto& [type, layer] : _layers) {
    if (layer) layer->SetActive(true);
  }
}

void ViewManager::CreateLayers() {
  int order = 0;
  for (const char* name : kLayerNames) {
    Holon& layer = *Holon::CreateRect(name, _uiRoot->GetTransform());
    Canvas& canvas = *layer.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    // The counter rises before use: DamageTipLayer gets 1 and TopLayer 9, matching their enum
    // values because Begin is 0. The cast below relies on this, so kLayerNames and ViewLayerType
    // must keep the same order.
    canvas.SetSortingOrder(++order);
    layer.AddComponent<GraphicRaycaster>();
    _layers[ViewLayerType(order)] = &layer;
  }
}

void ViewManager::OnBundleLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  if (_earlierLoadingHook) _earlierLoadingHook(path, asset);
  _atlases->OnAtlasLoadComplete(path, asset);
  _fonts.OnAssetbundleLoadComplete(path, asset.get());
}

void ViewManager::OnBundleDestroyed(const std::string& path, const std::shared_ptr<KAssetInfo>& info) {
  if (_earlierDestroyHook) _earlierDestroyHook(path, info);
  _atlases->OnDestoryAssetBundle(path);
  _fonts.OnDestoryAssetBundle(path);
}

}  // namespace lantern
