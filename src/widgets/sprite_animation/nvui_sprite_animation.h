// A frame-by-frame sprite animation on a UI image: alone on its own clock, or in step with a named group.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/image.h"

namespace lantern {

class KAsset;

class NVUISpriteAnimation final : public Component {
 public:
  // Takes the image on this element, joins the group and starts when `AutoPlay` says so. Also runs at
  // creation.
  void Init();
  // Leaves the group that Init joined, once.
  void UnInit();

  // Plays forwards, and activates the element, which restarts it from frame 0.
  void Play();
  // Plays backwards from the frame shown, without activating the element.
  void PlayReverse();
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  // Shows frame 0 and hides the element.
  void Stop();
  void Rewind();

  // Replaces the frames and settings with those of an animation bundle in the UI folder. The animation stays
  // stopped and empty until it arrives, and for good when the name is empty or the bundle has no animation.
  void LoadAnimation(const std::string& resourceName);
  void LoadCallback(const std::string& path, const std::shared_ptr<KAsset>& asset);

  int GetFrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  // 1 / FPS, worked out once: a later change of FPS alone keeps the old speed.
  float GetFrameInterval();

  void OnCreate() override { Init(); }
  void OnEnable() override;
  void OnFrame() override;
  void OnDestroy() override;

  std::string GroupId;
  Handle<Image> ImageSource;
  int mCurFrame = 0;
  float mDelta = 0;
  float FPS = 5;
  std::vector<Ref<Sprite>> SpriteFrames;
  bool IsPlaying = false;
  bool Foward = true;
  bool AutoPlay = false;
  bool Loop = false;
  bool SetNativeSize = false;
  float frameInterval = 0;
  std::shared_ptr<KAsset> assetReference;
  std::string loadResourceName;

 private:
  void SetSprite(int index);
  void UpdateAsSingle();
  void UpdateAsGroup();

  // The group that this animation counts in, if any.
  std::optional<std::string> _joinedGroup;
  // The whole path of the bundle asked for last, which alone may answer.
  std::string _requestedPath;
};

}  // namespace lantern
