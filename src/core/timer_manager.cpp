/*
 * Keeps timers in a list that a pass walks in order, and a map from callback id to list entry.
 * Changes go through Submit and Apply: those from other threads wait in _handOvers under the
 * mutex, and those made during a pass wait in _delayHanlders until EndPass. Submit and Update
 * throw until Init has run.
 */
#include "core/timer_manager.h"

#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/base/scope_exit.h"

namespace lantern {

bool TimerManager::Init() {
  _time = 0;
  // Timers made before the first pass count from now, not from the start of the process.
  _currentTime = _lastUpdateTime = Clock::RealTime();
  _initialized = true;
  return true;
}

void TimerManager::UnInit() {
  RequireIdle();
  // Takes in what other threads have handed over, so that it is cleared too and does not turn up
  // after a later Init.
  ApplyHandOvers();
  _byCallback.clear();
  _timerHandlers.clear();
}

void TimerManager::Register(bool isFrame, float delayTime, TimerCallback callback, int count) {
  // A count of 0 must not get through, as Apply would read it as a removal.
  if (!callback || count == 0) return;
  // An endless timer without a positive delay would never leave the loop in Fire. The negated test
  // also catches NaN.
  if (!(delayTime > 0) && count < 0) return Logger::Error("Register Error, delayTime <= 0 && count < 0");
  Submit({std::move(callback), isFrame, delayTime, count});
}

void TimerManager::RegisterOnce(float delayTime, TimerCallback callback) {
  Register(false, delayTime, std::move(callback), 1);
}

void TimerManager::RegisterLoop(float delayTime, TimerCallback callback) {
  Register(false, delayTime, std::move(callback), -1);
}

void TimerManager::RegisterFrameOnce(int delayTime, TimerCallback callback) {
  Register(true, static_cast<float>(delayTime), std::move(callback), 1);
}

void TimerManager::RegisterFrameLoop(int delayTime, TimerCallback callback) {
  Register(true, static_cast<float>(delayTime), std::move(callback), -1);
}

void TimerManager::Unregister(TimerCallback callback) {
  if (callback) Submit({std::move(callback)});
}

void TimerManager::Submit(DelayHanlder change) {
  RequireInitialized();
  if (std::this_thread::get_id() != _mainThread) {
    const std::lock_guard lock(_handOverMutex);
    _handOvers.push_back(std::move(change));
    return;
  }
  // Earlier calls from other threads go first, or a removal could overtake the registration that it undoes.
  ApplyHandOvers();
  Apply(std::move(change));
}

void TimerManager::ApplyHandOvers() {
  std::vector<DelayHanlder> changes;
  {
    const std::lock_guard lock(_handOverMutex);
    // Swapping keeps the lock short: the changes are applied after it is released.
    changes.swap(_handOvers);
  }
  for (DelayHanlder& change : changes) Apply(std::move(change));
}

void TimerManager::Apply(DelayHanlder change) {
  if (_inUpdate) return _delayHanlders.push_back(std::move(change));

  const CallbackId id = change.callback.GetId();
  const auto known = _byCallback.find(id);
  if (change.count == 0) {
    if (known == _byCallback.end()) return;
    _timerHandlers.erase(known->second);
    _byCallback.erase(known);
    return;
  }

  const double dueTime = Now(change.isFrame) + change.delayTime;
  TimerHandler timer{std::move(change), dueTime};
  if (known != _byCallback.end()) {
    *known->second = std::move(timer);
  } else {
    _byCallback.emplace(id, _timerHandlers.insert(_timerHandlers.end(), std::move(timer)));
  }
}

void TimerManager::RequireInitialized() const {
  if (!_initialized) throw Error("this TimerManager was never initialised; use GameApp.TimerManager");
}

void TimerManager::RequireIdle() const {
  if (_inUpdate) throw Error("TimerManager is in a pass already");
}

void TimerManager::Update() {
  // Checked before the clock is read, so that a refused nested call does not use up the elapsed
  // time.
  RequireIdle();
  const float now = Clock::RealTime();
  Update(now - std::exchange(_lastUpdateTime, now));
}

void TimerManager::Update(float deltaTime) {
  RequireInitialized();
  RequireIdle();
  ApplyHandOvers();

  _inUpdate = true;
  // Also runs when a callback throws. Otherwise _inUpdate would stay set and block later passes.
  const ScopeExit end([this] { EndPass(); });
  ++_currentFrame;
  _currentTime += deltaTime;
  if (_time != 0) _time += deltaTime;
  for (TimerHandler& timer : _timerHandlers) Fire(timer);
}

// Once for each interval that has passed.
void TimerManager::Fire(TimerHandler& timer) {
  // With a delay of 1, a due time of 1 and a clock at 3.5, the callback runs three times and the
  // timer is next due at 4.
  while (Now(timer.isFrame) >= timer.dueTime && timer.count != 0) {
    timer.dueTime += timer.delayTime;
    // The removal is queued before the callback runs, so a callback that registers itself again
    // comes later in the queue and keeps its new timer.
    if (timer.count > 0 && --timer.count == 0) Unregister(timer.callback);
    timer.callback();
  }
}

void TimerManager::EndPass() {
  // Cleared first, or Apply would push the changes back into the vector being walked.
  _inUpdate = false;
  for (DelayHanlder& change : _delayHanlders) Apply(std::move(change));
  _delayHanlders.clear();
}

}  // namespace lantern
