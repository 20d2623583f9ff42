// The application object: it starts the services and the scripts, drives them, and restarts them on request.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_pacing.h"
#include "core/manager.h"
#include "engine/scene/component.h"

namespace lantern {

// The services themselves are kept in Services, where the lower layers can reach them.
class GameApp final : public Component {
 public:
  // Builds the start scene around a new application object and runs its start routine. The host must exist.
  static Handle<GameApp> Launch();
  // Throws once the object is destroyed.
  static GameApp& Instance();

  bool IsStarted() const { return _started; }
  bool IsResetRequested() const { return _resetFlag; }
  // Restarts at the next frame. The new scripts get the text in OnGameAppReset.
  void Reset(std::optional<std::string> userdata);

  void InitManagers();
  // Ends the capture of the engine's log.
  static void FrameworkInit();

  // The 30 Hz step and the 10 Hz step.
  void FrameworkUpdate();
  void FrameworkUpdateLogic();
  static void CallGC();
  // Also zeroes the call counts that it shows.
  std::string GetDebugInfo() const;

  // A message from the Java side.
  static void OnExternCall(std::string_view arg);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  // game_app_start.cpp
  void Start();
  void OnUpdateCompleted();
  void Init();
  template <class Manager>
  void InitManager(std::shared_ptr<Manager>& field);
  void Restart();
  void TearDown();

  // game_app.cpp
  void OnFocusChanged(bool hasFocus);
  void OnPauseChanged(bool isPaused);
  void OnQuitting();

  static inline float _lastGCTime = 0;

  std::vector<std::shared_ptr<IManager>> _managerList;  // in order of registration
  bool _changingManagers = false;
  bool _started = false;
  bool _resetFlag = false;
  std::optional<std::string> _resetUserdata;

  StepCounter _frameworkSteps = StepCounter::Framework();
  StepCounter _logicSteps = StepCounter::Logic();
  FrameRateWatch _frameRate;
};

}  // namespace lantern
