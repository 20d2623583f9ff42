// The manager of the script-built interface: its root and layers, view templates, atlases and fonts.
#pragma once

#include <map>

#include "core/manager.h"
#include "ui/font_bundles.h"
#include "ui/sprite_atlases.h"
#include "ui/view_layer_type.h"
#include "ui/view_template_cache.h"

namespace lantern {

// Hold it in a shared_ptr.
class ViewManager final : public IManager, public std::enable_shared_from_this<ViewManager> {
 public:
  // Seconds from hiding a view, or the whole interface, to destroying its objects.
  static constexpr float kDestroyDelay = 0.3f;

  bool Init() override;
  void UnInit() override;
  void Update() override;
  std::string GetName() const override { return "ViewManager"; }

  Holon* GetUIRootHolon() const { return _uiRoot.Get(); }
  void SetUIRootActive(bool active);
  // The transform of the layer's canvas, or null when it has none.
  Transform* GetViewLayerRoot(ViewLayerType type) const;
  void SetCanvasActive(const std::vector<ViewLayerType>& types, bool active);
  void SetAllCanvasActive();

  ViewTemplateCache& GetTemplates() { return *_templates; }
  SpriteAtlases& GetAtlases() { return *_atlases; }

 private:
  void CreateLayers();
  void OnBundleLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset);
  void OnBundleDestroyed(const std::string& path, const std::shared_ptr<KAssetInfo>& info);

  Handle<Holon> _uiRoot;
  std::map<ViewLayerType, Handle<Holon>> _layers;
  std::shared_ptr<ViewTemplateCache> _templates = std::make_shared<ViewTemplateCache>();
  std::shared_ptr<SpriteAtlases> _atlases = std::make_shared<SpriteAtlases>();
  FontBundles _fonts;

  // What the bundle loader's hooks were before Init chained onto them.
  KLoadingCallback _earlierLoadingHook;
  KAssetDestoryCallback _earlierDestroyHook;
};

}  // namespace lantern
