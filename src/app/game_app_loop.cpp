// The main loop: what happens in each frame, in each framework step and in each logic step.
#include "app/game_app.h"
#include "app/script_relay.h"
#include "assets/script_http/web_manager.h"
#include "assets/script_http/web_request_helper.h"
#include "assets/updater.h"
#include "core/game_lua_helper.h"
#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/host/input.h"
#include "platform/voice/game_voice_manager.h"
#include "script/lua_state.h"
#include "world/animation/animator.h"
#include "world/audio/audio_manager.h"
#include "world/effect/k_particles.h"
#include "world/scene/scene.h"

namespace lantern {
namespace {

constexpr float kCollectionInterval = 60;

// Steps a service, if there is one, and holds it meanwhile. An error is logged, and the next service runs.
template <class Service>
void Step(std::string_view context, std::shared_ptr<Service> service) {
  if (service) Logger::Guard(context, [&] { service->Update(); });
}

}  // namespace

void GameApp::OnFrame() {
  LuaCounters::PCallCountPerFrame = 0;
  if (_resetFlag) return Restart();

  _frameRate.CountFrame();
  GameLuaHelper::Update(Clock::Time(), Clock::RealTime(), Clock::Frame());

  const float time = Clock::Time();
  if (_frameworkSteps.Advance(time)) FrameworkUpdate();
  if (_logicSteps.Advance(time)) FrameworkUpdateLogic();
  if (const std::shared_ptr<KScene> scene = Services::scene)
    Logger::Guard("scene touch", [&] { scene->UpdateTouch(); });

  KVantaWebRequestHelper::Update();
  WebManager::Update();
  if (Input::GetKeyUp(Key::Escape)) RelayToScripts("OnEscapeKeyUp");
  _frameRate.Update(time);
  if (const auto voice = GameVoiceManager::Instance(); voice->GvInitVoice) voice->GVPoll();
}

void GameApp::FrameworkUpdate() {
  if (Input::GetKeyDown(Key::F3)) CallGC();
  if (Input::GetKeyDown(Key::F5)) RelayToScripts("GameAppDebug");

  Step("loader update", Services::loader);
  Logger::Guard("animator update", &KAnimator::Update);
  Logger::Guard("particles update", &KParticles::Update);
  if (const std::shared_ptr<KScene> scene = Services::scene) {
    Logger::Guard("scene update", [&] {
      scene->Update();
      scene->UpdateUnitDepth();
    });
  }
  Step("audio manager update", Services::audioManager);

  if (Clock::Time() - _lastGCTime > kCollectionInterval) CallGC();
}

void GameApp::FrameworkUpdateLogic() {
  // By index, since a script may add managers meanwhile.
  for (size_t i = 0; i < _managerList.size(); ++i) Step(fmt::format("manager {}update", i), _managerList[i]);
  Step("updater update", Services::updater);
  Logger::Guard("lua Logic Update",
                [] { GameLuaHelper::LogicUpdate(Clock::Time(), Clock::RealTime(), Clock::Frame()); });
}

}  // namespace lantern
