// Start-up, restart and teardown. The order of the steps is part of the contract with the scripts.
#include <cstdio>

#include "app/game_app.h"
#include "app/game_config.h"
#include "app/script_relay.h"
#include "assets/bundle_loader.h"
#include "assets/file_helper.h"
#include "assets/updater.h"
#include "core/game_lua_helper.h"
#include "core/logger.h"
#include "core/timer_manager.h"
#include "engine/base/clock.h"
#include "engine/base/scope_exit.h"
#include "engine/host/application.h"
#include "engine/scene/holon.h"
#include "platform/crash/crash_guard.h"
#include "platform/device/mobile_phone_model.h"
#include "platform/sdk/sdk_call_back.h"
#include "platform/sdk/sdk_manager.h"
#include "platform/socket/lua_socket_client.h"
#include "platform/telemetry/reports.h"
#include "ui/deco_load_helper.h"
#include "ui/view_manager.h"
#include "world/animation/asset_cache.h"
#include "world/animation/tone_curves.h"
#include "world/audio/audio_manager.h"
#include "world/panels/head_panel_helper.h"
#include "world/scene/scene.h"
#include "world/tables/table_manager.h"

namespace lantern {
namespace {

// A step of the teardown that fails must not keep the later ones from running.
void TearDownStep(auto step) { Logger::Guard("game app reset", step); }

// The field is cleared even when the service fails to stop.
template <class Service>
void Release(std::shared_ptr<Service>& field, void (Service::*stop)()) {
  if (const auto service = field) TearDownStep([&] { (*service.*stop)(); });
  field.reset();
}

void LogPaths() {
  Logger::Info("dataPath:", Application::GetPackagePath());
  Logger::Info("persistentDataPath:", Application::GetPersistentDataPath());
  Logger::Info("streamingAssetsPath:", Application::GetPackagePath());
  Logger::Info("temporaryCachePath:", Application::GetTemporaryCachePath());
}

// The Java side sends the SDK's results to this object, by its name.
void RecreateSdkHost() {
  constexpr const char* kName = "QueltSDK";
  if (Holon* old = Holon::Find(kName)) {
    DestroyNow(old);
    Logger::Warn("destory old sdk object");
  }
  Holon::Create(kName)->AddComponent<SDKCallBack>();
}

}  // namespace

void GameApp::Start() {
  Logger::Info("Game app init ... at ", Clock::RealTime());
  LogPaths();
  RecreateSdkHost();
  GameConfig::Load();
  KFileHelper::Initialize();
  Logger::Warn("Code Version:", CodeVersion::version);

  Services::loader = std::make_shared<KAssetLoader>();
  Services::audioManager = std::make_shared<KAudioManager>();
  Services::assetCache = std::make_shared<KAssetCache>();
  Services::updater = std::make_shared<KUpdater>(Services::loader);
  Services::updater->Start([] { Instance().OnUpdateCompleted(); });
  _started = true;
  ReportInitGameLog();
}

void GameApp::OnUpdateCompleted() {
  Services::uiLoader = KAssetBundleLoader::Create(KFileHelper::UI_DIR + "/ui.kui", [](bool loaded) {
    if (!loaded) Logger::Error("asset bundle init failed!");
    try {
      Instance().Init();
    } catch (const std::exception& error) {
      // The loader would only log it, and the game stands still from here on.
      fmt::print(stderr, "uncaught error: {}\n", error.what());
      throw;
    }
    FrameworkInit();
  });
}

void GameApp::Init() {
  InitManagers();
  const auto lua = Services::luaManager;
  Require(lua).AfterInit();
  // A text that the new scripts have given to Reset already is for the start after this one.
  if (!_resetFlag && _resetUserdata)
    RelayToScripts("OnGameAppReset", *std::exchange(_resetUserdata, std::nullopt));
  KToneCurvesHelper::Init();
}

void GameApp::FrameworkInit() { EngineLog::SetEnabled(false); }

template <class Manager>
void GameApp::InitManager(std::shared_ptr<Manager>& field) {
  const auto manager = field = std::make_shared<Manager>();
  if (!manager->Init()) {
    Logger::Error("Manager:", manager->GetName(), " Init Error");
    throw Error("Manager:{} Init Error", manager->GetName());
  }
  _managerList.push_back(manager);
}

// Scripts run on the managers that this would replace, so a second set is refused rather than kept beside the
// first until the end.
void GameApp::InitManagers() {
  if (!_managerList.empty())
    throw Error("the managers are running already: GameApp.Reset starts them afresh");
  if (std::exchange(_changingManagers, true))
    throw Error("the managers are being started or stopped already");
  const ScopeExit done([this] { _changingManagers = false; });

  // Loose files would stand in for those of the checked packs.
  KFileHelper::DeleteDir(KFileHelper::GetPersistentDataPath() + "lua");
  KFileHelper::DeleteDir(KFileHelper::GetPersistentDataPath() + "settings");

  InitManager(Services::luaManager);
  GameLuaHelper::Init();
  InitManager(Services::timerManager);
  InitManager(Services::tableManager);
  InitManager(Services::sdkManager);
  InitManager(Services::mobilePhoneModel);
  Services::tableManager->LoadAllTables();
  InitManager(Services::viewManager);
}

void GameApp::Reset(std::optional<std::string> userdata) {
  _resetFlag = true;
  _resetUserdata = std::move(userdata);
}

void GameApp::Restart() {
  _started = false;
  _resetFlag = false;
  const bool cleared = Logger::Guard("game app reset", [this] {
    TearDown();
    QZE::Clear();
    CallGC();
    Logger::Info("reset game, reinit ... ");
  });
  if (cleared) KAssetLoader::smoothLoading = false;
  Start();
}

void GameApp::TearDown() {
  _changingManagers = true;
  const ScopeExit done([this] { _changingManagers = false; });

  Release(Services::scene, &KScene::Dispose);
  Release(Services::audioManager, &KAudioManager::Dispose);
  Release(Services::assetCache, &KAssetCache::Clear);
  Release(Services::loader, &KAssetLoader::Clear);
  TearDownStep(&KHeadPanelHelper::Clear);
  TearDownStep(&KUIDecoLoadHelper::Clear);
  GameLuaHelper::UnInit();

  const auto managers = std::exchange(_managerList, {});
  for (auto manager = managers.rbegin(); manager != managers.rend(); ++manager) {
    TearDownStep([&] { (*manager)->UnInit(); });
  }
  Services::viewManager.reset();
  Services::mobilePhoneModel.reset();
  Services::sdkManager.reset();
  Services::tableManager.reset();
  Services::timerManager.reset();
  Services::luaManager.reset();
  TearDownStep(&LuaSocketClient::DisposeAll);
  TearDownStep(&CrashGuard::ReleaseLogCallbacks);
}

}  // namespace lantern
