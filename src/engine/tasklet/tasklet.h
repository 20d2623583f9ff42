// Routines that run a step a frame, written as coroutines:
//
//   Tasklet Blink(Handle<Holon> lamp) {
//     while (lamp) {
//       lamp->SetActive(!lamp->IsActive());
//       co_await Seconds(0.5f);
//     }
//   }
//   StartTasklet(Blink(lamp));
//
// A routine can await the waits below, another Tasklet, or a shared_ptr to anything with `IsDone()`.
// Take parameters by value, and hold handles rather than pointers across a wait. Never make a routine of a
// lambda with captures, and keep lambdas and braced temporaries out of co_await expressions: GCC 12
// miscompiles them.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace lantern {

class Component;
class Routine;

struct Wait {
  enum class Until { NextFrame, EndOfFrame, PhysicsStep, GameTime, RealTime };
  Until until;
  float seconds;
};

inline Wait NextFrame() { return {Wait::Until::NextFrame, 0}; }
inline Wait EndOfFrame() { return {Wait::Until::EndOfFrame, 0}; }
inline Wait PhysicsStep() { return {Wait::Until::PhysicsStep, 0}; }
// These two wait at least until the next frame.
inline Wait Seconds(float seconds) { return {Wait::Until::GameTime, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Until::RealTime, seconds}; }

// A routine that has not started. Awaiting it runs it inside the awaiting one, and passes on what it throws.
class [[nodiscard]] Tasklet {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  Tasklet(Tasklet&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  ~Tasklet() {
    if (_frame) _frame.destroy();
  }

  bool await_ready() const { return false; }
  bool await_suspend(Frame parent);
  void await_resume() const;

 private:
  friend class Routine;
  explicit Tasklet(Frame frame) : _frame(frame) {}

  Frame _frame;
};

struct Tasklet::promise_type {
  Tasklet get_return_object() { return Tasklet(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always await_transform(Wait wait);
  Tasklet await_transform(Tasklet nested) { return nested; }
  template <class Operation>
  Tasklet await_transform(std::shared_ptr<Operation> operation) {
    return UntilDone(std::move(operation));
  }

  template <class Operation>
  static Tasklet UntilDone(std::shared_ptr<Operation> operation) {
    while (operation && !operation->IsDone()) co_await NextFrame();
  }

  Routine* routine = nullptr;
  Frame parent;
  std::exception_ptr error;
};

// A started routine. Dropping the handle does not stop it.
class TaskletHandle {
 public:
  TaskletHandle() = default;

  bool IsRunning() const;
  // Runs the destructors of the routine's locals. A routine that stops itself ends at its next wait.
  void Stop() const;

 private:
  friend TaskletHandle StartTasklet(Tasklet tasklet, Component* owner);
  std::weak_ptr<Routine> _routine;
};

// Runs the first step inside the call. An error that leaves the routine is logged and ends it. With an owner,
// the routine stops when the owner is destroyed or its object is deactivated, so it may use the owner's
// `this`; it does not start at all on an inactive object.
TaskletHandle StartTasklet(Tasklet tasklet, Component* owner = nullptr);
void StopTasklets(const Component& owner);

}  // namespace lantern
