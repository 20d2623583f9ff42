#include "assets/loading_view.h"

#include "assets/file_helper.h"
#include "assets/version_table.h"
#include "core/logger.h"
#include "engine/base/number_text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

// Above the layers of the views that the scripts open before they close this one.
constexpr int kSortingOrder = 100;

Holon* FindChild(Handle<Holon> parent, std::string_view path) {
  const Transform* child = parent ? parent->GetTransform()->Find(path) : nullptr;
  return child ? child->GetHolon() : nullptr;
}

template <class T>
T* FindComponent(Handle<Holon> parent, std::string_view path) {
  const Holon* child = FindChild(parent, path);
  return child ? child->GetComponent<T>() : nullptr;
}

void SetActive(Handle<Holon> holon, bool active) {
  if (holon) holon->SetActive(active);
}

}  // namespace

Ref<AssetBundle> LoadingView::OpenBundle(const std::string& path) {
  const std::string cachePath = KFileHelper::GetPersistentDataPath() + path;
  if (KFileHelper::ExistsFile(cachePath)) {
    if (Ref<AssetBundle> cached = AssetBundle::LoadFromFile(cachePath)) return cached;
    KFileHelper::DeleteFile(CompanionOf(cachePath));
    KFileHelper::DeleteFile(cachePath);
    Logger::Warn("Load loading ui asset bundle failed, remove it!");
  }
  std::optional<std::string> bytes = KFileHelper::ReadStreamingAssetFile(path);
  if (bytes) {
    if (Ref<AssetBundle> packaged = AssetBundle::LoadFromMemory(path, std::move(*bytes))) return packaged;
  }
  // Content without a loading view gets this too, so it says what is missing and that the start goes on.
  Logger::Error("load loading resource failed:", path,
                bytes ? " in the package is no bundle" : " is in neither the data directory nor the package",
                "; the game starts without a loading view");
  return nullptr;
}

LoadingView::LoadingView(Holon& viewTemplate, bool visible)
    : _root(Instantiate(viewTemplate, nullptr, visible)), _visible(visible) {
  EnsureCanvas();
  _waitPanel = FindChild(_root, "WaitPanel");
  _updatePanel = FindChild(_root, "UpdatePanel");
  _networkAnomaly = FindChild(_root, "NetworkAnomalyUI");
  _confirmButton = FindComponent<Button>(_networkAnomaly, "bg/ButtonLayout/Button_queding");
  FindProgressElements();

  SetActive(_waitPanel, true);
  SetActive(_updatePanel, false);
  SetActive(_networkAnomaly, false);
}

LoadingView::~LoadingView() {
  SetActive(_root, false);
  Destroy(_root.Get());
}

// No other canvas exists yet, and a dialog that takes no clicks would hold the update up for ever.
void LoadingView::EnsureCanvas() {
  if (!_root->GetComponentInChildren<Canvas>(true))
    _root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  for (Canvas* canvas : _root->GetComponentsInChildren<Canvas>(true)) {
    canvas->GetHolon()->GetOrAddComponent<GraphicRaycaster>();
  }
}

void LoadingView::FindProgressElements() {
  _loadingProgressObject = FindComponent<Image>(_updatePanel, "jindutiao/Loading_BG1");
  _loadingLight = FindChild(_updatePanel, "jindutiao/Loading_BG1/Mask/Loading_Light");
  _loadingTipsObject = FindComponent<Text>(_updatePanel, "Loading_Text");
  _versionTipsObject = FindComponent<Text>(_updatePanel, "Loading_Text_3");

  if (_loadingProgressObject) {
    _loadingProgressObject->SetType(Image::Type::Filled);
    _loadingProgressObject->SetFillMethod(Image::FillMethod::Horizontal);
    _loadingBgWidth = _loadingProgressObject->GetRectTransform()->GetRect().width;
  }
  SetActive(_loadingLight, true);
  SetActive(FindChild(_updatePanel, "Loading_Text1"), false);
}

void LoadingView::ShowStep(const std::string& tips, std::optional<float> progress) {
  const float fill = std::min(progress.value_or(1), 1.0f);
  if (_loadingTipsObject) {
    _loadingTipsObject->SetText(progress ? fmt::format("({}%) {}", FixedText(fill * 100, 0), tips) : tips);
  }
  if (_loadingProgressObject) _loadingProgressObject->SetFillAmount(fill);
  if (_loadingLight) {
    Transform& light = *_loadingLight->GetTransform();
    light.SetLocalPosition({_loadingBgWidth * fill, light.GetLocalPosition().y, 0});
  }
}

void LoadingView::ShowVersion(const std::string& tips) {
  if (_versionTipsObject) _versionTipsObject->SetText(tips);
}

void LoadingView::ShowProgressPanel() {
  SetActive(_waitPanel, false);
  SetActive(_updatePanel, true);
}

void LoadingView::ShowWaitPanel(bool shown) { SetActive(_waitPanel, shown); }

bool LoadingView::HasDialog() const { return static_cast<bool>(_confirmButton); }

void LoadingView::OpenDialog(std::function<void()> action) {
  SetActive(_root, true);
  SetActive(_networkAnomaly, true);
  _confirmButton->onClick->RemoveAllListeners();
  _confirmButton->onClick->AddListener(
      [root = _root, visible = _visible, dialog = _networkAnomaly, button = _confirmButton, action] {
        if (button) button->onClick->RemoveAllListeners();
        SetActive(dialog, false);
        SetActive(root, visible);
        action();
      });
}

}  // namespace lantern
