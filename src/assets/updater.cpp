// The updater's life, and what it shows.
#include "assets/updater.h"

#include "assets/asset_platform.h"
#include "assets/file_helper.h"
#include "assets/loading_view.h"
#include "core/globals.h"
#include "core/logger.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

constexpr float kPauseWithoutDialog = 1;

Tasklet RunAfter(float seconds, Callback<void()> action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace

// The names may come from a configuration that the server sent.
void KUpdater::SetExtractFiles(std::string_view names) {
  if (names.empty()) return;
  _extractFiles.clear();
  for (const std::string_view name : Split(names, ';', EmptyPieces::Drop)) {
    if (KFileHelper::ResolveDataPath(name)) {
      _extractFiles.emplace_back(name);
    } else {
      Logger::Warn("skip a pack outside the data directory: ", name);
    }
  }
}

KUpdater::KUpdater(std::shared_ptr<KAssetLoader> loader) : _loader(std::move(loader)) {}

KUpdater::~KUpdater() {
  for (const TaskletHandle& routine : _routines) routine.Stop();
}

void KUpdater::Run(Tasklet routine) {
  std::erase_if(_routines, [](const TaskletHandle& each) { return !each.IsRunning(); });
  const TaskletHandle started = StartTasklet(std::move(routine));
  _routines.push_back(started);
}

void KUpdater::Start(KUpdateCallback callback) {
  _retryUpdateTimes = 0;
  _isAppUpdated = false;
  _showLoadingProgress = false;
  _callback = std::move(callback);
  AssetPlatform::Get().reportGameLog("1002");
  Run(ShowLoadingView());
  Run(CheckMainVersion());
}

Tasklet KUpdater::ShowLoadingView() {
  co_await NextFrame();
  const std::string path = KFileHelper::GetOsDir() + '/' + LoadingViewFile;
  // When this reference goes, the bundle is unloaded; the view keeps what it uses of it.
  const Ref<AssetBundle> bundle = LoadingView::OpenBundle(path);
  if (!bundle) co_return;

  co_await NextFrame();
  Object* mainAsset = bundle->GetMainAsset();
  if (Holon* viewTemplate = mainAsset ? mainAsset->As<Holon>() : nullptr) {
    _loadingView = std::make_unique<LoadingView>(*viewTemplate, ShowLoadingUI);
  } else {
    Logger::Error("load loading resource failed:", KFileHelper::GetPersistentDataPath(), path);
  }
}

void KUpdater::Update() {
  if (!_loadingView) return;
  // First, since it may rewrite the tips.
  const std::optional<float> progress =
      _getloadingProgress ? std::optional(_getloadingProgress()) : std::nullopt;
  _loadingView->ShowStep(_loadingTips, progress);
  _loadingView->ShowVersion(_versionTips);
  if (std::exchange(_showLoadingProgress, false)) _loadingView->ShowProgressPanel();
}

void KUpdater::ShowNetworkAnomalyView(Callback<void()> action) {
  if (_loadingView && _loadingView->HasDialog()) {
    _loadingView->OpenDialog(std::move(action));
  } else {
    Run(RunAfter(kPauseWithoutDialog, std::move(action)));
  }
}

void KUpdater::CloseView() {
  if (_loadingView) _showLoadingProgress = false;
  _loadingView = nullptr;
  Logger::Info("Close updater view");
}

std::string KUpdater::GetVersionText() const {
  return fmt::format("v{} r{}", CodeVersion::version, _currentMainVersion);
}

float KUpdater::CalcSimulateProgress() {
  constexpr std::pair<float, float> kStepBelow[] = {
      {0.3f, 0.1f}, {0.5f, 0.05f}, {0.7f, 0.03f}, {0.95f, 0.01f}};
  for (const auto& [limit, step] : kStepBelow) {
    if (_simulateProgress < limit) return _simulateProgress += step;
  }
  return _simulateProgress;
}

}  // namespace lantern
