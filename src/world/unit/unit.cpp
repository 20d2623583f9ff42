// The unit's object, its scene, and its parts.
#include "world/unit/unit.h"

#include <filesystem>

#include "core/logger.h"
#include "engine/base/block_pools.h"
#include "world/animation/animator.h"
#include "world/audio/audio_manager.h"
#include "world/effect/casting_skill.h"
#include "world/scene/scene.h"
#include "world/tables/resource_rows.h"

namespace lantern {
namespace {

// The art of a left-facing direction is its right-facing mirror image.
struct ArtDirection {
  int direction;
  bool mirrored;
};

// Directions 6, 7 and 8 borrow the art of 4, 3 and 2: direction 7 gives {3, true}, so the sheet of
// direction 3 is loaded and played reversed. Any other value, 0 included, passes through
// unmirrored.
ArtDirection ArtOf(int dir) {
  switch (dir) {
    case 6: return {4, true};
    case 7: return {3, true};
    case 8: return {2, true};
    default: return {dir, false};
  }
}

std::string BundleStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

KUnit::KUnit(int id)
    : _id(id),
      _holon(Holon::Create(fmt::format("Unit_{}", id))),
      _castingSkill(std::make_shared<KCastingSkill>(*this)) {}

KUnit::~KUnit() {
  // A unit that Lua lets go of without disposing takes its object along.
  for (const PartPtr& part : _parts) {
    // After Dispose the part list is empty and the object handle null, so neither step here finds
    // anything to do.
    if (part->animator) part->animator->Dispose();
  }
  if (Holon* holon = _holon.Get()) DestroyNow(holon);
}

void KUnit::SetId(int id) {
  const std::shared_ptr<KScene> scene = GetScene();
  if (!scene) {
    _id = id;
    return;
  }
  // The scene files units by id, so the old entry has to go while _id still holds the old value.
  scene->RemoveUnit(_id);
  _id = id;
  scene->AddUnit(shared_from_this());
}

// SetPart searches here before it adds a part, which keeps names unique in the list. An unknown
// name gives null.
KUnit::PartPtr KUnit::GetPart(std::string_view name) const {
  for (const PartPtr& part : _parts) {
    if (part->name == name) return part;
  }
  return nullptr;
}

KUnit::PartPtr KUnit::AddPart(const std::string& name) {
  auto part = MakePooled<KUnitPart>();
  part->name = name;
  part->animator = KAnimator::Create(name, nullptr);
  if (Transform* own = GetTransform()) part->animator->SetParent(own);
  // The filter was applied only to the parts present when it was set, so a later part has to be
  // given it here.
  if (_colorFilter) part->animator->ApplyColorFilter(_colorFilter.get());
  _parts.push_back(part);
  // GetDepthStamp returns at least 1, so a target stamp of 0 matches nothing and the next
  // UpdateDepths rebuilds its targets with the new part.
  ForgetDepthTargets();
  return part;
}

void KUnit::SetPart(const std::string& name, int resId, bool main, float offposX, float offposY) {
  if (_disposed) return;
  PartPtr part = GetPart(name);
  if (!part) part = AddPart(name);
  part->animator->SetPosition({offposX, offposY});

  // The first part ever set becomes the main one even when `main` is false, since the main part
  // drives the frames and the end of the action.
  if (main || !_mainPart) {
    if (_mainPart != part) SetMainPart(part);
    // The shadow follows the main part's resource.
    if (main && _shadowPart && _shadowPart->resId != resId) {
      _shadowPart->resId = resId;
      _shadowPart->resCfg = nullptr;
    }
  }
  if (part->resId == resId) return;
  part->resId = resId;
  part->resCfg = nullptr;
  // Nothing is loaded here. The flag gets the next UpdateAction past its early return although
  // action and direction may be unchanged, and UpdatePart then finds the cleared row and looks up
  // the new resource.
  _replayFlag = true;
}

void KUnit::SetMainPart(const PartPtr& part) {
  // Only the main part's animator reports completion. If the old one kept its callback, two parts
  // would both end the unit's action.
  if (_mainPart && _mainPart->animator) _mainPart->animator->SetCallback(nullptr);
  _mainPart = part;
  part->animator->SetCallback({this, &KUnit::OnMainPartCompleted});
}

void KUnit::OnMainPartCompleted(KAnimator*) { ResetAction(); }

void KUnit::RemovePart(const std::string& partName) {
  if (const PartPtr part = GetPart(partName)) DropPart(part);
}

// The unit forgets the part wherever it refers to it, so that no later step reaches a disposed animator.
void KUnit::DropPart(const PartPtr& part) {
  // Callers pass a pointer that they hold themselves. A reference to an element of _parts, or to
  // _shadowPart, would change under this method as it erases and clears them.
  std::erase(_parts, part);
  ForgetDepthTargets();
  if (_mainPart == part) _mainPart = nullptr;
  if (_shadowPart == part) _shadowPart = nullptr;
  // The part loses its animator before the disposal, so whoever still holds the part sees null
  // rather than an animator that is being torn down.
  if (const std::shared_ptr<KAnimator> animator = std::exchange(part->animator, nullptr)) {
    animator->SetCallback(nullptr);
    animator->Dispose();
  }
}

void KUnit::SetUnitCastSkillNotPlaySound(bool playSound) {
  // UpdatePart reads this flag only while it reloads a part, so a change reaches the frame sounds
  // with the next new action, direction or resource.
  skillNoSoundEffect = playSound;
  _castingSkill->SetPlaySoundEffect(playSound);
}

void KUnit::UpdatePart(const PartPtr& partPtr, Frames& frames, int actionId, int dir, bool loop) {
  KUnitPart& part = *partPtr;
  if (part.resId == 0 || !part.animator) return;
  bool newResource = false;
  if (!part.resCfg) {
    part.resCfg = FindRow<RoleResCFG>(part.resId);
    if (!part.resCfg) {
      Logger::Error("unit update part ", part.name, " failed, res ", part.resId, " not exist");
      // With the id at 0 the later calls return at the top, so a missing resource is logged once
      // and not again at every update.
      part.resId = 0;
      return;
    }
    newResource = true;
  }
  const RoleResCFG& role = *part.resCfg;

  int action = actionId;
  Row<ActionResCFG> row = role.GetAction(action);
  if (!row) {
    // A role without RUN walks if it can; any other missing action falls back to the idle one. If
    // that is missing too, the part keeps what it was showing.
    action = action == RoleActionType::RUN && role.HasAction(RoleActionType::WALK) ? RoleActionType::WALK
                                                                                   : _idleActionId;
    row = role.GetAction(action);
    if (!row) {
      Logger::Error(
          fmt::format("UpdatePart Error, Part:{0}, Action:{1}, ResID:{2}", part.name, action, part.resId));
      return;
    }
  }

  // During UpdateAction, _actionId and _dir still hold the previous values, because they are
  // stored only after the last part. That is what makes this comparison detect a change.
  const bool reload = newResource || action != _actionId || dir != _dir;
  nLayerOrderIndex = dir;
  const ArtDirection art = ArtOf(dir);
  KAnimator& animator = *part.animator;
  if (reload) {
    // The first part with frames sets the list; a part whose action has none leaves it to the next.
    if (!frames || frames->empty()) frames = std::make_shared<std::vector<int>>(row->Frames);
    if (skillNoSoundEffect && !row->Sounds.empty()) {
      // The callback holds the unit weakly, so an animator does not keep its own unit alive. A
      // sound id of 0 means that the frame is silent.
      animator.SetNextFrameCallback([weak = weak_from_this(), row](KAnimator*, int frameIndex) {
        const int sound = row->GetSoundIDByFrame(frameIndex);
        const std::shared_ptr<KUnit> unit = weak.lock();
        if (sound == 0 || !unit || !Services::audioManager) return;
        Services::audioManager->PlayEffect(sound, false, false, unit->GetHolon(), nullptr);
      });
    } else {
      animator.SetNextFrameCallback(nullptr);
    }
    const std::weak_ptr<KUnitPart> weakPart = partPtr;
    // The sheet may arrive after the part was dropped or the unit let go, so both are held weakly
    // and a late answer then does nothing.
    animator.Load(role.GetActionUrl(action, art.direction).value_or(""), frames, nullptr,
                  [weak = weak_from_this(), weakPart] {
                    if (const std::shared_ptr<KUnit> unit = weak.lock()) unit->OnFrameSync(weakPart);
                  });
  }
  // A locked frame wins over playing, even right after a reload; Die(true) depends on this to hold
  // its pose.
  if (_lockFrameFlag) {
    animator.GoToAndStop(_lockFrameIndex);
  } else if (reload || _replayFlag) {
    if (!animator.IsActive()) animator.SetActive(true);
    animator.Play(loop, true);
  }
  animator.SetReverse(art.mirrored);
}

void KUnit::OnFrameSync(const std::weak_ptr<KUnitPart>& weakPart) {
  const PartPtr part = weakPart.lock();
  if (!part || !_mainPart || !_mainPart->animator) return;
  const KAnimator& main = *_mainPart->animator;
  if (part != _mainPart) {
    // A part whose sheet has the same stem as the main part's is left at its own frame; the others
    // jump to the frame that the main part shows now.
    if (part->animator && BundleStem(part->animator->GetPath()) != BundleStem(main.GetPath())) {
      part->animator->SetFrameIndex(main.GetFrameIndex());
    }
    return;
  }
  // A part still waiting for its sheet starts from the first frame when it comes, as the main part did.
  for (const PartPtr& each : _parts) {
    if (each->animator && each->animator->HasSheet()) each->animator->SetFrameIndex(main.GetFrameIndex());
  }
}

}  // namespace lantern
