// When the main loop takes its fixed-rate steps, and how fast its frames come.
#pragma once

#include "core/globals.h"

namespace lantern {

// Follows the game clock by at most one step a frame. A long backlog is dropped, not caught up.
class StepCounter {
 public:
  static StepCounter Framework() { return {KGlobals::FRAMEWORK_FPS, 11}; }
  static StepCounter Logic() { return {KGlobals::LOGIC_FPS, 4}; }

  // Whether a step is due at that game time.
  bool Advance(float time);

 private:
  StepCounter(float rate, int droppedBacklog) : _rate(rate), _droppedBacklog(droppedBacklog) {}

  float _rate;
  int _droppedBacklog;
  int _count = 0;
};

// Samples the frame rate once a second of game time, and warns of a sharp fall.
class FrameRateWatch {
 public:
  void CountFrame() { ++_renderFrameCount; }
  void Update(float time);
  float GetFps() const { return _fps; }

 private:
  int _renderFrameCount = 0;
  float _lastFPSUpdateTime = 0;
  float _fps = 0;
};

}  // namespace lantern
