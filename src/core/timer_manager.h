// Runs callbacks after a delay in real seconds or in passes. A pass is one logic step.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "engine/base/callback.h"

namespace lantern {

// The key of its timer. `TimerCallback(this, &Class::Method)` is equal each time it is made, and holds its
// object weakly.
using TimerCallback = Callback<void()>;

// Register and Unregister may be called from any thread; callbacks run on the main thread.
class TimerManager final : public IManager, public std::enable_shared_from_this<TimerManager> {
 public:
  bool Init() override;
  void UnInit() override;
  // A pass over the real time since the last one.
  void Update() override;
  void Update(float deltaTime);
  std::string GetName() const override { return "TimerManager"; }

  // Replaces the callback's earlier timer. A negative count is endless. During a pass, changes wait for its
  // end.
  void Register(bool isFrame, float delayTime, TimerCallback callback, int count);
  void RegisterOnce(float delayTime, TimerCallback callback);
  void RegisterLoop(float delayTime, TimerCallback callback);
  void RegisterFrameOnce(int delayTime, TimerCallback callback);
  void RegisterFrameLoop(int delayTime, TimerCallback callback);
  void Unregister(TimerCallback callback);

  // A clock that scripts set, and that then runs on with real time. At 0 it stands still.
  double GetTime() const { return _time; }
  void SetTime(double time) { _time = time; }
  double GetCurrentTime() const { return _currentTime; }

 private:
  // A registration, or with a count of 0 a removal.
  struct DelayHanlder {
    TimerCallback callback;
    bool isFrame = false;
    float delayTime = 0;
    int count = 0;
  };
  struct TimerHandler : DelayHanlder {
    double dueTime = 0;
  };

  double Now(bool isFrame) const { return isFrame ? _currentFrame : _currentTime; }
  void Submit(DelayHanlder change);
  void Apply(DelayHanlder change);
  void ApplyHandOvers();
  void Fire(TimerHandler& timer);
  void EndPass();
  void RequireInitialized() const;
  void RequireIdle() const;

  std::list<TimerHandler> _timerHandlers;  // in order of first registration
  std::map<CallbackId, std::list<TimerHandler>::iterator> _byCallback;
  std::vector<DelayHanlder> _delayHanlders;
  double _time = 0;
  double _currentTime = 0;
  float _lastUpdateTime = 0;
  int _currentFrame = 0;
  bool _inUpdate = false;
  bool _initialized = false;

  const std::thread::id _mainThread = std::this_thread::get_id();
  std::mutex _handOverMutex;
  std::vector<DelayHanlder> _handOvers;
};

}  // namespace lantern
