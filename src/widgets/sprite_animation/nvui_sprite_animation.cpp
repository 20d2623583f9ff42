/*
 * Plays a list of sprites on an image, either by its own clock or in step with a group. OnFrame
 * chooses by GroupId: without one, UpdateAsSingle counts time and moves mCurFrame; with one, the
 * frame comes from NVUISpriteAnimationGroup. LoadAnimation clears the present animation and
 * requests another, and LoadCallback copies the loaded settings and then calls Init, which joins
 * the group. _joinedGroup remembers what was joined, so that UnInit leaves exactly that group.
 */
#include "widgets/sprite_animation/nvui_sprite_animation.h"

#include "assets/bundle_loader.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/base/clock.h"
#include "engine/base/text_util.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/scene/rect_transform.h"
#include "widgets/sprite_animation/nvui_sprite_animation_assets.h"
#include "widgets/sprite_animation/nvui_sprite_animation_group.h"

namespace lantern {
namespace {

using Animation = NVUISpriteAnimation;

constexpr int kLoadPriority = 5;

const Kind& kAnimationKind = Describe<Animation, Component>("NVUISpriteAnimation")
                                 .Exported()
                                 .Field("GroupId", &Animation::GroupId)
                                 .Field("ImageSource", &Animation::ImageSource)
                                 .Field("FPS", &Animation::FPS)
                                 .Field("SpriteFrames", &Animation::SpriteFrames)
                                 .Field("IsPlaying", &Animation::IsPlaying)
                                 .Field("Foward", &Animation::Foward)
                                 .Field("AutoPlay", &Animation::AutoPlay)
                                 .Field("Loop", &Animation::Loop)
                                 .Field("SetNativeSize", &Animation::SetNativeSize)
                                 .ReadOnly("FrameCount", &Animation::GetFrameCount)
                                 .ReadOnly("FrameInterval", &Animation::GetFrameInterval)
                                 .Method("Init", &Animation::Init)
                                 .Method("UnInit", &Animation::UnInit)
                                 .Method("Play", &Animation::Play)
                                 .Method("PlayReverse", &Animation::PlayReverse)
                                 .Method("Pause", &Animation::Pause)
                                 .Method("Resume", &Animation::Resume)
                                 .Method("Stop", &Animation::Stop)
                                 .Method("Rewind", &Animation::Rewind)
                                 .Method("LoadAnimation", &Animation::LoadAnimation);

}  // namespace

void NVUISpriteAnimation::Init() {
  // Replaces whatever image was set before with the one on this element.
  ImageSource = GetHolon()->GetComponent<Image>();
  // Joined once: a second Init, or one after LoadAnimation emptied the id, must not count twice or leave a
  // group that another member still keeps going.
  if (_joinedGroup != GroupId) {
    // Leaves the former group before joining another. It does nothing when none was joined.
    UnInit();
    if (!GroupId.empty()) {
      NVUISpriteAnimationGroup::Instance().Add(GroupId, FPS, GetFrameCount(), Foward);
      _joinedGroup = GroupId;
    }
  }
  if (AutoPlay) {
    Play();
  } else {
    IsPlaying = false;
  }
}

void NVUISpriteAnimation::UnInit() {
  // Emptied before the group is told, so a second call, such as the one from OnDestroy, removes
  // nothing twice.
  const std::optional<std::string> joined = std::exchange(_joinedGroup, std::nullopt);
  if (!joined) return;
  if (NVUISpriteAnimationGroup* group = NVUISpriteAnimationGroup::Existing()) group->Remove(*joined);
}

// Each activation starts over at the first frame and plays forwards.
void NVUISpriteAnimation::OnEnable() {
  IsPlaying = true;
  mCurFrame = 0;
  SetSprite(0);
  Play();
}

// Also turns the direction forwards, so a caller who wants it backwards has to use PlayReverse
// afterwards.
void NVUISpriteAnimation::Play() {
  IsPlaying = true;
  Foward = true;
  if (!GetHolon()->IsActive()) GetHolon()->SetActive(true);
}

// Unlike Play, this does not activate an inactive element.
void NVUISpriteAnimation::PlayReverse() {
  IsPlaying = true;
  Foward = false;
}

// Back to the first frame and hidden; Play or Rewind shows the element again.
void NVUISpriteAnimation::Stop() {
  mCurFrame = 0;
  SetSprite(0);
  IsPlaying = false;
  GetHolon()->SetActive(false);
}

void NVUISpriteAnimation::Rewind() {
  mCurFrame = 0;
  SetSprite(0);
  Play();
}

// Computed on first use and kept, with 0 meaning not computed yet. A later change of FPS has no
// effect until LoadCallback resets it. An FPS of 0 is logged and gives one second a frame.
float NVUISpriteAnimation::GetFrameInterval() {
  if (frameInterval != 0) return frameInterval;
  if (FPS != 0) {
    frameInterval = 1 / FPS;
  } else {
    Logger::Error("NVUISpriteAnimation FrameInterval_get Error, FPS == 0", GetHolon()->GetName());
    frameInterval = 1;
  }
  return frameInterval;
}

void NVUISpriteAnimation::SetSprite(int index) {
  Image* image = ImageSource.Get();
  // An index outside the list leaves the present sprite in place. LoadAnimation relies on this
  // when it calls Stop with no frames, and a group's frame may lie beyond this member's own.
  if (!image || index < 0 || index >= GetFrameCount()) return;
  image->SetSprite(SpriteFrames[index].Get());
  if (SetNativeSize) image->SetNativeSize();
}

void NVUISpriteAnimation::OnFrame() {
  if (!IsPlaying || SpriteFrames.empty()) return;
  if (GroupId.empty()) {
    UpdateAsSingle();
  } else {
    UpdateAsGroup();
  }
}

// The time left over is dropped, so a frame never advances twice in one step and the rate stays at most FPS.
void NVUISpriteAnimation::UpdateAsSingle() {
  mDelta += Clock::Delta();
  if (!(mDelta > GetFrameInterval())) return;
  mDelta = 0;
  mCurFrame += Foward ? 1 : -1;
  // With 8 frames, going forwards from 7 wraps to 0, and going backwards from 0 wraps to 7.
  // Without Loop, either end stops and hides the animation.
  if (mCurFrame >= GetFrameCount() || mCurFrame < 0) {
    if (!Loop) return Stop();
    mCurFrame = mCurFrame < 0 ? GetFrameCount() - 1 : 0;
  }
  SetSprite(mCurFrame);
}

// The group sets the pace here: this member's own Loop, Foward and mDelta play no part.
void NVUISpriteAnimation::UpdateAsGroup() {
  const int frame = NVUISpriteAnimationGroup::Instance().GetCurrentFrame(GroupId);
  if (frame == mCurFrame) return;
  mCurFrame = frame;
  SetSprite(frame);
}

void NVUISpriteAnimation::LoadAnimation(const std::string& resourceName) {
  assetReference.reset();
  SpriteFrames.clear();
  Stop();
  UnInit();
  loadResourceName = resourceName;
  // An answer still on its way for an earlier request no longer matches, and LoadCallback ignores
  // it. An empty name therefore just clears the animation.
  _requestedPath.clear();
  if (resourceName.empty()) return;
  loadResourceName = ToLower(resourceName);
  _requestedPath = KFileHelper::UI_DIR + loadResourceName;
  Require(Services::uiLoader)
      .Load(_requestedPath, KLoadingCallback(this, &Animation::LoadCallback), kLoadPriority);
}

void NVUISpriteAnimation::LoadCallback(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  // The whole path: an answer for "bigfire.kui" also ends in "fire.kui".
  if (loadResourceName.empty() || path != _requestedPath) return;
  // Held for as long as the animation is in use; LoadAnimation and OnDestroy let go of it.
  assetReference = asset;
  AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr;
  const Ref<Object> main = bundle ? TarnExtension::GetMainAsset(*bundle) : nullptr;
  const auto* stored = main ? main->As<NVUISpriteAnimationAssets>() : nullptr;
  // A failed load, or a bundle with another kind of main asset, ends here, and the animation stays
  // without frames.
  if (!stored) return;
  GroupId = stored->GroupId;
  FPS = stored->FPS;
  Foward = stored->Foward;
  Loop = stored->Loop;
  SetNativeSize = stored->SetNativeSize;
  AutoPlay = stored->AutoPlay;
  if (RectTransform* element = GetRectTransform()) {
    element->SetSizeWithCurrentAnchors(0, static_cast<float>(stored->Width));
    element->SetSizeWithCurrentAnchors(1, static_cast<float>(stored->Height));
  }
  SpriteFrames = stored->SpriteFrames;
  // The interval belongs to the former FPS and must be computed anew.
  frameInterval = 0;
  // Comes last, since it passes the new FPS, frame count and direction to the group.
  Init();
}

void NVUISpriteAnimation::OnDestroy() {
  UnInit();
  assetReference.reset();
}

}  // namespace lantern
