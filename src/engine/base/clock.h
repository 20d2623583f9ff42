// Game time, real time and the frame number.
#pragma once

namespace lantern {

// Both times stand still within a frame. The frame step is not capped: a 2 s stall is 2 s of game time.
class Clock {
 public:
  static constexpr float kPhysicsStep = 0.02f;

  // Game time: real time slowed or sped by the scale.
  static float Time() { return static_cast<float>(_time); }
  static double PreciseTime() { return _time; }
  // The length of this frame in game time; inside a physics step, the length of that step.
  static float Delta() { return _inPhysicsStep ? kPhysicsStep : _delta; }

  // Seconds since start-up, at the start of this frame.
  static float RealTime() { return static_cast<float>(_realTime); }
  static double PreciseRealTime() { return _realTime; }
  static float RealDelta() { return _realDelta; }

  static int Frame() { return _frame; }

  // Forgives the rounding of a sum of steps, so that a wait of 0.3 s ends after three steps of 0.1 s.
  static bool HasReached(double now, double due) { return now + 1e-6 >= due; }

  static float GetScale() { return _scale; }
  // Negative numbers and NaN count as 0.
  static void SetScale(float scale);

  // The most frames a second that the host runs; 0 or less for the display's own rate.
  static int GetTargetFrameRate() { return _targetFrameRate; }
  static void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }

  // For the frame loop: starts the next frame, and runs `step` once for each physics step that is due.
  static void Advance(double realSeconds);
  static void RunPhysicsSteps(void (*step)());

 private:
  static inline double _time = 0;
  static inline double _realTime = 0;
  static inline double _physicsTime = 0;
  static inline float _delta = 0;
  static inline float _realDelta = 0;
  static inline float _scale = 1;
  static inline int _frame = 0;
  static inline int _targetFrameRate = -1;
  static inline bool _inPhysicsStep = false;
};

}  // namespace lantern
