// The application object's own life, and the events that it relays to the scripts.
#include "app/game_app.h"

#include "app/asset_platform_binding.h"
#include "app/game_params.h"
#include "app/resolution.h"
#include "app/script_relay.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/host/application.h"
#include "engine/host/deployment.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "platform/crash/crash_guard.h"
#include "platform/sdk/sdk_manager.h"
#include "platform/voice/game_voice_manager.h"

namespace lantern {

Handle<GameApp> GameApp::Launch() {
  SortingLayer::Define({"MapThumbnail", "MapTile", "Shadow", "Default"});
  Camera::CreateMain();
  GameApp* app = Holon::Create("GameApp")->AddComponent<GameApp>();
  RunGuarded([&] { app->Start(); });
  return app;
}

// The cast relies on OnCreate, which stores a GameApp in Services::app.
GameApp& GameApp::Instance() { return static_cast<GameApp&>(*Services::app); }

// What is set up here stands through every restart.
void GameApp::OnCreate() {
  // This check comes before anything shared is touched, so a second GameApp leaves the services,
  // the logger and the event listeners of the first as they were.
  if (Services::app) {
    DestroyNow(this);
    throw Error("there is a GameApp already");
  }
  Services::app = this;
  BindAssetPlatform();
  // Must stay ahead of AdaptResolution below, so that the resolution is cached before it is
  // adapted.
  SDKManager::CacheDeviceOriginalResolution();

  Logger::Init();
  // QZE gets the level that the logger has at this point, before the next line sets it to Debug.
  // Swapping the two would change what it is given.
  QZE::Init(KFileHelper::GetPersistentDataPath(), Logger::GetLogLevel());
  Logger::SetLogLevel(LogLevelType::Debug);
  SDKManager::GetCrashGuardInstance()->InitCrashGuard(Deployment::GetCrashAppId(), false, true);
  Logger::Info("Game awake ... at ", Clock::RealTime());
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  AdaptResolution();

  Application::FocusChanged().AddListener({this, &GameApp::OnFocusChanged});
  Application::PauseChanged().AddListener({this, &GameApp::OnPauseChanged});
  Application::Quitting().AddListener({this, &GameApp::OnQuitting});
}

void GameApp::OnDestroy() {
  // Holds for a second GameApp that OnCreate turned away: the services belong to the first, and
  // tearing them down here would end the running application.
  if (Services::app.Get() != this) return;
  // Goes first, while the updater, the loader and the parameters are still there.
  TearDown();
  // A restart keeps these. They hold engine objects, which must go before the engine does.
  Services::updater.reset();
  Services::uiLoader.reset();
  GameParams::Clean();
}

void GameApp::OnFocusChanged(bool hasFocus) { RelayToScripts("OnApplicationFocus", hasFocus); }

void GameApp::OnPauseChanged(bool isPaused) {
  // The scripts hear of the change before the voice service is paused or resumed.
  RelayToScripts("OnApplicationPause", isPaused);
  const auto voice = GameVoiceManager::Instance();
  isPaused ? voice->GVPause() : voice->GVResume();
}

void GameApp::OnQuitting() { RelayToScripts("OnApplicationQuit"); }

void GameApp::OnExternCall(std::string_view arg) { RelayToScripts("OnApplicationExternCall", arg); }

}  // namespace lantern
