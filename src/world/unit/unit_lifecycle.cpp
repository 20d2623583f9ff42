// Reset for reuse, and disposal.
#include "world/animation/animator.h"
#include "world/effect/casting_skill.h"
#include "world/effect/k_effect.h"
#include "world/scene/scene.h"
#include "world/unit/unit.h"

namespace lantern {

void KUnit::Reset() {
  if (_disposed) return;
  KillMove(false);
  ResetAction();
  ReleaseHeadPanel();
  SetColorFilter(nullptr);
  // A blank unit shows no icon and is not hit through one, and answers to earlier image requests are void.
  _imageAsset = nullptr;
  ++_imageRequests;
  if (SpriteRenderer* image = GetImageRenderer()) image->SetSprite(nullptr);
  _castingSkill->ResetSkill();
  ResetLockEffects();
  for (const PartPtr& part : _parts) {
    if (KAnimator* animator = part->animator.get()) {
      animator->Reset();
      animator->SetLoadComCallBack(nullptr);
      animator->ClearCurrentFrame();
    }
    part->resId = 0;
    part->resCfg = nullptr;
  }
  SetActive(false);
}

void KUnit::Dispose() {
  if (_disposed) return;
  // The move completes and the action callback fires, and either may call back in here.
  Stop();
  _disposed = true;
  ReleaseHeadPanel();
  _imageAsset = nullptr;
  ++_imageRequests;
  _castingSkill->ResetSkill();
  ResetLockEffects();
  const std::vector<PartPtr> parts = std::exchange(_parts, {});
  ForgetDepthTargets();
  _mainPart = nullptr;
  _shadowPart = nullptr;
  for (const PartPtr& part : parts) {
    if (const std::shared_ptr<KAnimator> animator = std::exchange(part->animator, nullptr)) {
      animator->SetCallback(nullptr);
      animator->Dispose();
    }
  }
  if (Holon* holon = _holon.Get()) DestroyNow(holon);
  _holon = nullptr;
  _dropImage = nullptr;
  if (const std::shared_ptr<KScene> scene = GetScene()) {
    if (scene->GetUnit(_id).get() == this) scene->RemoveUnit(_id);
  }
  _scene.reset();
  _sceneAddress = nullptr;
}

}  // namespace lantern
