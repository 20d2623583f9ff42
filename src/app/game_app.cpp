// The application object's own life, and the events that it relays to the scripts.
#include "app/game_app.h"

#include "app/game_params.h"
#include "app/resolution.h"
#include "app/script_relay.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/host/application.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"

namespace lantern {

Handle<GameApp> GameApp::Launch() {
  SortingLayer::Define({"MapThumbnail", "MapTile", "Shadow", "Default"});
  Camera::CreateMain();
  GameApp* app = Holon::Create("GameApp")->AddComponent<GameApp>();
  RunGuarded([&] { app->Start(); });
  return app;
}

GameApp& GameApp::Instance() { return static_cast<GameApp&>(*Services::app); }

// What is set up here stands through every restart.
void GameApp::OnCreate() {
  if (Services::app) {
    DestroyNow(this);
    throw Error("there is a GameApp already");
  }
  Services::app = this;

  Logger::Init();
  QZE::Init(KFileHelper::GetPersistentDataPath(), Logger::GetLogLevel());
  Logger::SetLogLevel(LogLevelType::Debug);
  Logger::Info("Game awake ... at ", Clock::RealTime());
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  AdaptResolution();

  Application::FocusChanged().AddListener({this, &GameApp::OnFocusChanged});
  Application::PauseChanged().AddListener({this, &GameApp::OnPauseChanged});
  Application::Quitting().AddListener({this, &GameApp::OnQuitting});
}

void GameApp::OnDestroy() {
  if (Services::app.Get() != this) return;
  TearDown();
  // A restart keeps these. They hold engine objects, which must go before the engine does.
  Services::updater.reset();
  Services::uiLoader.reset();
  GameParams::Clean();
}

void GameApp::OnFocusChanged(bool hasFocus) { RelayToScripts("OnApplicationFocus", hasFocus); }

void GameApp::OnPauseChanged(bool isPaused) { RelayToScripts("OnApplicationPause", isPaused); }

void GameApp::OnQuitting() { RelayToScripts("OnApplicationQuit"); }

void GameApp::OnExternCall(std::string_view arg) { RelayToScripts("OnApplicationExternCall", arg); }

}  // namespace lantern
