// Two behaviours of circles: a spinner that calls back once after a while, and a layout of children on a
// ring.
#pragma once

#include "engine/scene/component.h"
#include "engine/tasklet/tasklet.h"
#include "script/lua_function.h"

namespace lantern {

// Turns clockwise about z at `speed` degrees a second, in physics steps, for `needTime` seconds. The angle
// survives disabling, so a spinner that is enabled again goes on from where it stopped.
class CricleAround final : public Component {
 public:
  // Called once when the time is up, then cleared.
  const LuaFunction& GetRotationCallBack() const { return _rotationCallBack; }
  void SetRotationCallBack(LuaFunction callback) { _rotationCallBack = std::move(callback); }
  void Circle();

  void OnEnable() override;
  void OnDisable() override { _stopped = true; }
  void OnDestroy() override { _rotationCallBack = nullptr; }

  float speed = 200;
  float needTime = 1000;

 private:
  static Tasklet Spin(Handle<CricleAround> spinner);
  // One step of the spin; false once it has ended.
  bool Step();

  float _timer = 0;
  float _currentAngle = 0;
  bool _stopped = false;
  LuaFunction _rotationCallBack;
};

// Places the first `count` children evenly on a circle, the first at `beginAngle` degrees, counter-clockwise.
class AutoCricle final : public Component {
 public:
  void Reposition();

  int count = 10;
  int radius = 100;
  float beginAngle = 0;
};

}  // namespace lantern
