// What the player sees during the hot update: a waiting panel, a progress panel and the network dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/bundle/asset_bundle.h"
#include "engine/scene/holon.h"

namespace lantern {

class Button;
class Image;
class Text;

// Any of the template's elements may be missing.
class LoadingView {
 public:
  // The cached copy, or else the packaged one. Logs and gives null when neither opens.
  static Ref<AssetBundle> OpenBundle(const std::string& path);

  // Clones the template, and starts on the waiting panel.
  LoadingView(Holon& viewTemplate, bool visible);
  LoadingView(const LoadingView&) = delete;
  LoadingView& operator=(const LoadingView&) = delete;
  ~LoadingView();

  // Without a progress the bar is full and the text has no percentage.
  void ShowStep(const std::string& tips, std::optional<float> progress);
  void ShowVersion(const std::string& tips);
  void ShowProgressPanel();
  bool IsWaitPanelShown() const { return _waitPanel && _waitPanel->IsActive(); }
  void ShowWaitPanel(bool shown);

  // Whether there is a dialog that the player can confirm.
  bool HasDialog() const;
  // Shows a hidden view for as long as it is open. Confirming runs the action of the latest opening, once.
  void OpenDialog(std::function<void()> action);

 private:
  void EnsureCanvas();
  void FindProgressElements();

  Handle<Holon> _root;
  const bool _visible;
  Handle<Holon> _waitPanel;
  Handle<Holon> _updatePanel;
  Handle<Holon> _networkAnomaly;
  Handle<Button> _confirmButton;
  Handle<Image> _loadingProgressObject;
  Handle<Holon> _loadingLight;
  float _loadingBgWidth = 0;
  Handle<Text> _loadingTipsObject;
  Handle<Text> _versionTipsObject;
};

}  // namespace lantern
