// The life of a frame: its phases in order, and how a part of the engine takes its turn in one.
#pragma once

namespace lantern {

enum class FramePhase {
  Input,        // the host reads the window or the input file
  Completions,  // web requests and background loads finish; queued messages are delivered
  Physics,      // routines that wait for a physics step
  Events,       // pointer and key events reach the UI
  Update,       // OnStart, then OnFrame
  Tweens,
  Tasklets,
  LateUpdate,   // OnLateFrame
  Destruction,  // what Destroy has queued
  Simulation,   // particles and sound
  Layout,       // UI layout and meshes
  Draw,
  EndOfFrame,  // routines that wait for the frame's end
  Count
};

// Declare one at namespace scope: `const FrameHook kStep(FramePhase::Tweens, &StepTweens);`
struct FrameHook {
  FrameHook(FramePhase phase, void (*step)());
};

// Advances the clock and runs every phase. An error in one hook is logged, and the frame goes on.
void RunFrame(double realSeconds);

// Declare one at namespace scope to let go of engine objects and system resources in ShutDownEngine.
struct ShutdownHook {
  explicit ShutdownHook(void (*release)());
};

// Destroys the scene, stops every routine, runs the shutdown hooks and frees what was destroyed. The host
// calls this while its graphics context still exists.
void ShutDownEngine();

}  // namespace lantern
