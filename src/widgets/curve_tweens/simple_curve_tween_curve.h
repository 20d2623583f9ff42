// A clock that runs a keyframed curve over game time, for any number of tweens that follow its value.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/curve.h"

namespace lantern {

class SimpleCurveTweenBase;

// Idle until a follower joins or it is restarted. Without Loop it finishes once past its last key, and then
// finishes each follower. A clock with a GroupId files itself under it when it starts; the last one wins.
class SimpleCurveTweenCurve final : public Component {
 public:
  void ReStart();
  // A follower may join twice; time goes on from where it is.
  void Add(SimpleCurveTweenBase* com);
  // The clock stops where it is when its last follower leaves.
  void Remove(SimpleCurveTweenBase* com);
  static SimpleCurveTweenCurve* GetCurveByGroupId(std::string_view groupId);

  bool IsRunning() const { return _run; }
  float GetCurrent() const { return _current; }

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  bool Loop = true;
  Curve AnimationCurve{std::vector<CurveKey>{{0, 0, 0, 1}, {1, 1, 1, 0}}};
  std::string GroupId;
  float Value = 0;
  float beginTime = 0;
  float beginValue = 0;
  float finishTime = 0;
  float finishValue = 0;

 private:
  static std::map<std::string, Handle<SimpleCurveTweenCurve>, std::less<>>& Registry();

  bool _run = false;
  float _current = 0;
  std::vector<Handle<SimpleCurveTweenBase>> _childList;
};

}  // namespace lantern
