// The one clock that keeps the members of each named animation group on the same frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/string_map.h"
#include "engine/scene/component.h"

namespace lantern {

class NVUISpriteAnimationGroup final : public Component {
 public:
  struct GroupInfo {
    std::string GroupId;
    float FrameInterval = 1;
    int FrameCount = 0;
    bool PlayForward = true;
    float LastUpdateTime = 0;
    int CurrentFrame = 0;
    int ChildCount = 0;
  };

  // Made on first use, on a root object of its own that lives for the rest of the process.
  static NVUISpriteAnimationGroup& Instance();
  // The instance if it has been made, so that leaving a group never makes one.
  static NVUISpriteAnimationGroup* Existing() { return instance.Get(); }

  // The first member of a group sets its rate, length and direction; later ones are only checked against
  // them.
  void Add(const std::string& groupId, float fps, int frameCount, bool playForward);
  // The group goes with its last member. An unknown id is ignored.
  void Remove(const std::string& groupId);
  // 0 for a group that is not registered.
  int GetCurrentFrame(std::string_view groupId);

  const StringMap<GroupInfo>& GetGroups() const { return dicGroupIdToGroupInfo; }

  void OnFrame() override { StepOncePerFrame(); }

 private:
  // Members ask for the frame from their own frame step, before or after this object's: whoever comes first
  // in a frame moves the clocks, so every member sees the same frame.
  void StepOncePerFrame();

  static inline Handle<NVUISpriteAnimationGroup> instance;

  StringMap<GroupInfo> dicGroupIdToGroupInfo;
  int _steppedFrame = -1;
};

}  // namespace lantern
