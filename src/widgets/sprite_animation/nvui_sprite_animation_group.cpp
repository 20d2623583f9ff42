/*
 * Counts frames for whole groups of animations and hands the current one to whoever asks by group
 * id. Add opens or joins a group and Remove leaves it; the member count they share decides how
 * long the entry lives. Time moves in StepOncePerFrame, reached from the object's own frame step
 * and from GetCurrentFrame, and a stored frame number lets just the first call in a frame do the
 * work.
 */
#include "widgets/sprite_animation/nvui_sprite_animation_group.h"

#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

const Kind& kGroupKind = Describe<NVUISpriteAnimationGroup, Component>("NVUISpriteAnimationGroup")
                             .Static("Instance", [] { return &NVUISpriteAnimationGroup::Instance(); })
                             .Method("Add", &NVUISpriteAnimationGroup::Add)
                             .Method("Remove", &NVUISpriteAnimationGroup::Remove)
                             .Method("GetCurrentFrame", &NVUISpriteAnimationGroup::GetCurrentFrame);

// Logs what differs and changes nothing. The exact float comparison works because both sides come
// from the same division.
void CheckParams(const NVUISpriteAnimationGroup::GroupInfo& group, float fps, int frameCount,
                 bool playForward) {
  if (fps == 0) {
    Logger::Error("NVUISpriteAnimationGroup GroupInfo CheckParams Error, fps == 0");
  } else if (1 / fps != group.FrameInterval) {
    Logger::Error("NVUISpriteAnimationGroup GroupInfo CheckParams Error: different fps");
  }
  if (frameCount != group.FrameCount) {
    Logger::Error("NVUISpriteAnimationGroup GroupInfo CheckParams Error: different frameCount");
  }
  if (playForward != group.PlayForward) {
    Logger::Warn("NVUISpriteAnimationGroup GroupInfo CheckParams Error: different playForward");
  }
}

}  // namespace

NVUISpriteAnimationGroup& NVUISpriteAnimationGroup::Instance() {
  if (!instance)
    instance = Holon::Create("NVUISpriteAnimationGroup")->AddComponent<NVUISpriteAnimationGroup>();
  return *instance;
}

void NVUISpriteAnimationGroup::Add(const std::string& groupId, float fps, int frameCount, bool playForward) {
  auto [entry, created] = dicGroupIdToGroupInfo.try_emplace(groupId);
  GroupInfo& group = entry->second;
  if (created) {
    group.GroupId = groupId;
    group.FrameCount = frameCount;
    group.PlayForward = playForward;
    if (fps == 0) {
      Logger::Error("Create GroupInfo Error, fps == 0");
    } else {
      group.FrameInterval = 1 / fps;
    }
  } else {
    CheckParams(group, fps, frameCount, playForward);
  }
  // Counted after a failed check too, so each Add needs its own Remove.
  ++group.ChildCount;
}

void NVUISpriteAnimationGroup::Remove(const std::string& groupId) {
  const auto found = dicGroupIdToGroupInfo.find(groupId);
  if (found == dicGroupIdToGroupInfo.end()) return;
  // A later Add with the same id starts afresh at frame 0 with its own settings.
  if (--found->second.ChildCount <= 0) dicGroupIdToGroupInfo.erase(found);
}

int NVUISpriteAnimationGroup::GetCurrentFrame(std::string_view groupId) {
  StepOncePerFrame();
  const auto found = dicGroupIdToGroupInfo.find(groupId);
  return found == dicGroupIdToGroupInfo.end() ? 0 : found->second.CurrentFrame;
}

// At most one frame a step, however long the step took; a group always loops.
void NVUISpriteAnimationGroup::StepOncePerFrame() {
  if (_steppedFrame == Clock::Frame()) return;
  _steppedFrame = Clock::Frame();
  const float now = Clock::Time();
  for (auto& [id, group] : dicGroupIdToGroupInfo) {
    if (now - group.LastUpdateTime < group.FrameInterval) continue;
    // Set to now rather than moved on by one interval, so lateness is not caught up: at 5 fps a
    // step taken at 1.25 puts the next at 1.45 or later.
    group.LastUpdateTime = now;
    group.CurrentFrame += group.PlayForward ? 1 : -1;
    if (group.CurrentFrame > group.FrameCount - 1) group.CurrentFrame = 0;
    // Backwards from frame 0 of 4 gives -1, then 3; the max keeps a group without frames at 0.
    if (group.CurrentFrame < 0) group.CurrentFrame = std::max(group.FrameCount - 1, 0);
  }
}

}  // namespace lantern
