// What every curve-driven tween shares: the clock that it follows and the script functions it calls at the
// end.
#pragma once

#include <string>
#include <vector>

#include "script/lua_function.h"
#include "widgets/curve_tweens/simple_curve_tween_curve.h"

namespace lantern {

// A tween applies its clock's value each frame until the clock finishes, when it settles on the curve's last
// value. One that finds its clock by CurveGroupId joins it only from its second activation on, since the
// lookup happens when it starts, after its first enabling.
class SimpleCurveTweenBase : public Component {
 public:
  virtual bool IsInvalid() { return !Curve; }
  // Reads the starting state.
  virtual void Init() {}
  void Play();
  void RePlay();
  virtual void UpdateValue(float /*val*/) {}
  void SetAsBegin();
  void SetAsFinish();
  void AddOnFinish(const LuaFunction& luafunc) { _finishCallBacks.push_back(luafunc); }
  void RemoveOnFinish(const LuaFunction& luafunc);
  // The clock has finished.
  void DoFinish();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnDestroy() override;

  Handle<SimpleCurveTweenCurve> Curve;
  std::string CurveGroupId;
  bool finish = false;

 private:
  std::vector<LuaFunction> _finishCallBacks;
};

}  // namespace lantern
