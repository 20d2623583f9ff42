/*
 * Resumes coroutines once their wait is over, in passes hooked to the physics, tasklet and
 * end-of-frame phases. StartTasklet() wraps a coroutine in a Routine, adds it to one shared list
 * and runs its first step; awaiting a Wait then records when the routine is due, which the passes
 * check. Stopping marks a routine and frees its frames, but its entry stays until ForgetEnded()
 * runs, so that a pass can go through the list by index.
 */
#include "engine/tasklet/tasklet.h"

#include <unordered_map>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/engine_log.h"
#include "engine/base/frame.h"
#include "engine/scene/holon.h"

namespace lantern {

// A started tasklet with the chain of tasklets that it awaits. Only the innermost one is ever resumed.
class Routine {
 public:
  // Members are initialized in the order they are declared, so innermost must stay declared above
  // _root: the move into _root leaves tasklet._frame null.
  Routine(Tasklet tasklet, const Component* owner)
      : innermost(tasklet._frame), owner(owner), _root(std::make_unique<Tasklet>(std::move(tasklet))) {
    innermost.promise().routine = this;
  }

  bool IsRunning() const { return !_stopped; }

  // If A awaits B and B awaits C, the end of C lets B go on in the same call, and A too if B then
  // ends. A nested tasklet's error is rethrown into its parent by await_resume(); the root has no
  // parent, so its error is rethrown here under RunGuarded().
  void Resume() {
    _executing = true;
    innermost.resume();
    while (!_stopped && innermost.done() && innermost.promise().parent) {
      innermost = innermost.promise().parent;
      innermost.resume();
    }
    _executing = false;
    if (innermost.done() && !innermost.promise().parent) RunGuarded([&] { _root->await_resume(); });
    if (_stopped || innermost.done()) Stop();
  }

  // A frame must not be destroyed while it runs, so a routine that stops itself is just marked,
  // and Resume() calls this again once control is back. Destroying the root takes the nested
  // tasklets along, since they live in the frames that await them.
  void Stop() {
    _stopped = true;
    if (!_executing) _root.reset();
  }

  void Await(Wait wait) {
    // Set before _due, because Now() picks its clock by it.
    _until = wait.until;
    _frame = Clock::Frame();
    _due = Now() + (wait.seconds > 0 ? wait.seconds : 0);
  }

  bool IsDue(FramePhase phase) const {
    if (_stopped || _executing) return false;
    switch (_until) {
      case Wait::Until::EndOfFrame: return phase == FramePhase::EndOfFrame;
      case Wait::Until::PhysicsStep: return phase == FramePhase::Physics;
      default:
        return phase == FramePhase::Tasklets && Clock::Frame() > _frame && Clock::HasReached(Now(), _due);
    }
  }

  Tasklet::Frame innermost;
  const Component* const owner;

 private:
  double Now() const {
    return _until == Wait::Until::RealTime ? Clock::PreciseRealTime() : Clock::PreciseTime();
  }

  std::unique_ptr<Tasklet> _root;
  Wait::Until _until = Wait::Until::NextFrame;
  double _due = 0;
  int _frame = 0;
  bool _executing = false;
  bool _stopped = false;
};

namespace {

struct Routines {
  std::vector<std::shared_ptr<Routine>> all;
  std::unordered_map<const Component*, std::vector<Routine*>> byOwner;
};

// Never freed, because a static Ref may destroy components at exit.
Routines& GetRoutines() {
  static Routines& routines = *new Routines;
  return routines;
}

// Routines that start meanwhile wait for the next pass.
template <FramePhase kPhase>
void ResumeDue() {
  const auto& all = GetRoutines().all;
  // By index, since a resumed routine may start another and make the vector reallocate.
  for (size_t i = 0, count = all.size(); i < count; ++i) {
    if (all[i]->IsDue(kPhase)) all[i]->Resume();
  }
}

void ForgetEnded() {
  auto& byOwner = GetRoutines().byOwner;
  std::erase_if(GetRoutines().all, [&](const std::shared_ptr<Routine>& routine) {
    if (routine->IsRunning()) return false;
    // StopTasklets() may have taken the owner's entry already. The owner serves as a key here and
    // is not dereferenced, so it may be gone.
    if (const auto owned = byOwner.find(routine->owner); owned != byOwner.end()) {
      std::erase(owned->second, routine.get());
      if (owned->second.empty()) byOwner.erase(owned);
    }
    return true;
  });
}

void EndFrame() {
  ResumeDue<FramePhase::EndOfFrame>();
  ForgetEnded();
}

void StopAll() {
  const auto& all = GetRoutines().all;
  for (size_t i = 0; i < all.size(); ++i) all[i]->Stop();
  ForgetEnded();
}

const FrameHook kPhysics(FramePhase::Physics,
                         [] { Clock::RunPhysicsSteps(&ResumeDue<FramePhase::Physics>); });
const FrameHook kFrame(FramePhase::Tasklets, &ResumeDue<FramePhase::Tasklets>);
const FrameHook kEndOfFrame(FramePhase::EndOfFrame, &EndFrame);
const ShutdownHook kShutdown(&StopAll);

}  // namespace

// Runs the nested tasklet's first step at once; if that was also its last, returning false lets
// the parent go on without suspending. innermost is set before the resume because the nested
// tasklet may await another, which moves it further down.
bool Tasklet::await_suspend(Frame parent) {
  Routine& routine = *parent.promise().routine;
  _frame.promise().routine = &routine;
  _frame.promise().parent = parent;
  routine.innermost = _frame;
  _frame.resume();
  if (!_frame.done()) return true;
  routine.innermost = parent;
  return false;
}

void Tasklet::await_resume() const {
  if (_frame.promise().error) std::rethrow_exception(_frame.promise().error);
}

std::suspend_always Tasklet::promise_type::await_transform(Wait wait) {
  routine->Await(wait);
  return {};
}

bool TaskletHandle::IsRunning() const {
  const auto routine = _routine.lock();
  return routine && routine->IsRunning();
}

void TaskletHandle::Stop() const {
  if (const auto routine = _routine.lock()) routine->Stop();
}

TaskletHandle StartTasklet(Tasklet tasklet, Component* owner) {
  TaskletHandle handle;
  if (owner && (owner->IsBeingDestroyed() || !owner->GetHolon()->IsActiveInTree())) return handle;
  const auto routine = std::make_shared<Routine>(std::move(tasklet), owner);
  // Registered before the first step, so that a step which stops its owner's tasklets finds this
  // one too.
  GetRoutines().all.push_back(routine);
  if (owner) GetRoutines().byOwner[owner].push_back(routine.get());
  handle._routine = routine;
  routine->Resume();
  return handle;
}

void StopTasklets(const Component& owner) {
  // Taken out of the map first, since the destructors that Stop() sets off may start or stop
  // tasklets and so change the map.
  const auto owned = GetRoutines().byOwner.extract(&owner);
  if (!owned) return;
  for (Routine* routine : owned.mapped()) routine->Stop();
}

}  // namespace lantern
