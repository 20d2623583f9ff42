/*
 * Shows frame animations and particle effects and flies missiles. Load picks the renderer by
 * category, SetParent hangs it in the scene or on a unit, and Play or Emit starts it and lists the
 * effect in a shared store, which ResetFor and Dispose take it out of. Emit hands the flight to a
 * tasklet that moves the effect frame by frame and then calls Arrive, which resets it or loads the
 * hit into the same object. Resetting and disposing raise the flight counter, and a flight that
 * finds it changed stops.
 */
#include "world/effect/k_effect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/logger.h"
#include "core/math_util.h"
#include "core/services.h"
#include "engine/base/clock.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "world/animation/animator.h"
#include "world/audio/audio_manager.h"
#include "world/effect/k_particles.h"
#include "world/motion/action_direction.h"
#include "world/scene/scene.h"
#include "world/tables/resource_rows.h"
#include "world/tables/skill_rows.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

// The tilt of the table's first rows; Emit joins it with the flight's angle around z.
constexpr float kGroundTiltX = -32;

// The rotation of a particle effect for each direction, as Euler angles.
constexpr std::array<Vector3, 9> kEffect3DDir{{
    {-32, 0, 0},     // NONE
    {-32, 0, 0},     // UP
    {-32, 45, -25},  // RIGHT_UP
    {0, 90, -15},    // RIGHT
    {19, 125, -19},  // RIGHT_DOWN
    {32, 0, 0},      // DOWN
    {32, -105, 30},  // LEFT_DOWN
    {0, 270, -15},   // LEFT
    {-32, -45, 25},  // LEFT_UP
}};

// The art of the left-hand directions is the right-hand one, mirrored.
struct ArtDirection {
  int direction;
  bool mirrored;
};

// LEFT_UP, for example, loads the RIGHT_UP frames, and Load2D passes true to SetReverse. NONE
// shares the DOWN art.
ArtDirection ToArtDirection(int dir) {
  switch (dir) {
    case ActionDirection::LEFT_DOWN: return {ActionDirection::RIGHT_DOWN, true};
    case ActionDirection::LEFT: return {ActionDirection::RIGHT, true};
    case ActionDirection::LEFT_UP: return {ActionDirection::RIGHT_UP, true};
    case ActionDirection::NONE: return {ActionDirection::DOWN, false};
    default: return {dir, false};
  }
}

// An animator may still be held after its renderer went with the scene, so a set pointer to it is
// not enough.
bool HasRenderer(const KAnimator& animator) {
  return animator.GetRenderer() && animator.GetRenderer()->GetTransform();
}

// Effects that play or fly, held so that a script that drops one does not freeze it halfway. Never freed,
// since their renderers must not outlive the engine at exit.
std::vector<std::shared_ptr<KEffect>>& KeptEffects() {
  static auto& effects = *new std::vector<std::shared_ptr<KEffect>>;
  return effects;
}

}  // namespace

// A call that finds the unit refreshes _pos, so the flight's regular calls keep the last known
// position recent. A unit that no call has found yields (0, 0).
Vector2 KEffect::EmitTarget::GetPosition() {
  if (_targetId == 0 || !Services::scene) return _pos;
  if (const std::shared_ptr<KUnit> unit = Services::scene->GetUnit(_targetId)) _pos = unit->GetPosition();
  return _pos;
}

KEffect::~KEffect() = default;

void KEffect::Load(int id, int category, int dir) {
  _category = category;
  if (category == EffectCategory::EFFECT_2D) return Load2D(id, dir);
  Load3D(id, dir);
}

void KEffect::Load2D(int id, int dir) {
  const Row<RoleResCFG> role = FindRow<RoleResCFG>(id);
  if (!role) return Logger::Warn("Effect ", id, " res not exist!");
  const Row<ActionResCFG> action = role->GetAction(RoleActionType::IDLE);
  const ArtDirection art = ToArtDirection(dir);
  const std::optional<std::string> url = role->GetActionUrl(RoleActionType::IDLE, art.direction);
  if (!action || !url) return Logger::Warn("Effect ", id, " action res not exist!");

  if (!_effect2d) {
    // Made once and reused by later loads, so the name keeps the first id.
    _effect2d = KAnimator::Create("Effect2D_" + std::to_string(id), nullptr);
    _effect2d->SetParent(_parent.Get());
  }
  // Cleared first: a loaded bundle shows its first frame inside Load, which must not sound the last effect's.
  _effect2d->SetNextFrameCallback(nullptr);
  _effect2d->Load(*url, std::make_shared<std::vector<int>>(action->Frames), nullptr, nullptr);
  // Mirroring and rotation are set on each load because the animator is reused: a missile turned
  // by Emit could otherwise show its hit at the flight's angle.
  _effect2d->SetReverse(art.mirrored);
  _effect2d->Rotate(0);
  if (action->Sounds.empty()) return;
  _effect2d->SetNextFrameCallback([action](KAnimator*, int frameIndex) {
    const int audioId = action->GetSoundIDByFrame(frameIndex);
    if (audioId != 0 && Services::audioManager)
      Services::audioManager->PlayEffect(audioId, false, true, nullptr, nullptr);
  });
}

void KEffect::Load3D(int id, int dir) {
  // Unlike the animator, the particles are made anew on each load, so the stored parent, position,
  // depth and layer are handed over again.
  if (_effect3d) _effect3d->Dispose();
  _effect3d = KParticles::Create();
  _effect3d->SetParent(_parent.Get());
  _effect3d->SetPosition({_pos.x, _pos.y + static_cast<float>(_offsetY)});
  _effect3d->SetDepth(_depth);
  _effect3d->SetSortingLayerName(_sortingLayerName);
  if (const Row<EffectResCFG> row = FindRow<EffectResCFG>(id)) {
    _effect3d->Load(row->GetEffectUrl(), row->FileName);
  } else {
    Logger::Warn("Effect ", id, " res not exist!");
  }
  // A direction outside the table keeps the usual tilt.
  const bool known = dir >= 0 && dir < static_cast<int>(kEffect3DDir.size());
  // The direction is the index, so the table's rows must keep the order of the ActionDirection
  // values; -1 or 9 takes row 0.
  _effect3d->Rotate(RotationFromEuler(known ? kEffect3DDir[dir] : kEffect3DDir[0]));
}

void KEffect::Play(bool loop) {
  KeepAlive();
  if (_effect2d) {
    // Set before Play, so that an animation that ends at once still resets the effect. A looping
    // one gets no such callback here and plays until something else resets it.
    if (!loop) _effect2d->SetCallback({this, &KEffect::OnAnimatorCompleted});
    _effect2d->Play(loop, true);
    if (!_effect2d->IsActive()) _effect2d->SetActive(true);
  }
  if (_effect3d) {
    if (!loop) _effect3d->SetCallback({this, &KEffect::OnParticlesCompleted});
    _effect3d->Play(loop);
  }
}

void KEffect::OnAnimatorCompleted(KAnimator*) { Reset(); }

void KEffect::OnParticlesCompleted(KParticles*) { Reset(); }

void KEffect::SetPosition(Vector2 position) {
  _pos = position;
  const Vector2 drawn(position.x, position.y + static_cast<float>(_offsetY));
  // The depth leaves out _offsetY: at y 120.7 with an offset of -50, the effect is drawn at 70.7
  // but gets depth 120 + 10 = 130.
  const int order = Saturate(std::trunc(static_cast<double>(position.y)) + kDepthOffset);
  if (_effect2d) {
    _effect2d->SetPosition(drawn);
    _effect2d->SetDepth(order);
  }
  if (_effect3d) {
    _effect3d->SetPosition(drawn);
    _effect3d->SetDepth(order);
  }
}

void KEffect::SetOffsetY(int offsetY) {
  _offsetY = offsetY;
  // _pos never includes the offset, so repeated calls do not add up: at y 100, offsets of -30 and
  // then -50 draw at 70 and then 50.
  SetPosition(_pos);
}

void KEffect::SetDepth(int depth) {
  _depth = depth;
  if (_effect2d) _effect2d->SetDepth(depth);
  if (_effect3d) _effect3d->SetDepth(depth);
}

void KEffect::SetSortingLayerName(std::string name) {
  _sortingLayerName = std::move(name);
  if (_effect2d) _effect2d->SetSortingLayerName(_sortingLayerName);
  if (_effect3d) _effect3d->SetSortingLayerName(_sortingLayerName);
}

Transform* KEffect::GetParent() const { return _parent.Get(); }

void KEffect::SetParent(Transform* parent) {
  _parent = parent;
  if (_effect2d) _effect2d->SetParent(parent);
  if (_effect3d) _effect3d->SetParent(parent);
}

// KCastingSkill resets the effects it tracks once this turns false.
bool KEffect::IsActive() const {
  return (_effect2d && _effect2d->IsActive() && _effect2d->IsPlaying()) ||
         (_effect3d && _effect3d->IsActive() && _effect3d->IsPlaying());
}

void KEffect::SetActive(bool active) {
  if (_effect2d) _effect2d->SetActive(active);
  if (_effect3d) _effect3d->SetActive(active);
}

void KEffect::SetParent(int targetUnitId, int x, int y, int depthOffsetByMainPart) {
  const std::shared_ptr<KScene> scene = Services::scene;
  if (!scene || !scene->GetEffectContainer()) return;
  SetPosition({static_cast<float>(x), static_cast<float>(y)});
  // In 64 bits and saturated, since scripts pass any numbers and units may stand anywhere.
  int64_t base = y;
  if (const auto unit = targetUnitId != 0 ? scene->GetUnit(targetUnitId) : nullptr) {
    // Must come before _unitParent is replaced, since LeaveUnit finds the old unit through it.
    LeaveUnit();
    unit->AddLockEffect(shared_from_this());
    _unitParent = unit;
    SetParent(unit->GetTransform());
    base = unit->GetMainPartDepth();
  } else {
    SetParent(scene->GetEffectContainer());
  }
  depthOffset = depthOffsetByMainPart;
  // Comes last because SetPosition gave the renderers a depth from y. On a unit whose main part
  // has depth 300, an offset of 10 gives 310, whatever y is.
  SetDepth(Saturate(static_cast<double>(base + depthOffsetByMainPart)));
}

void KEffect::LeaveUnit() {
  if (const std::shared_ptr<KUnit> unit = _unitParent.lock()) unit->RemoveLockEffect(shared_from_this());
}

void KEffect::Emit(float speed, std::shared_ptr<EmitTarget> target, int hitEffectId, int hitEffectCategory,
                   EffectCallback callback) {
  // The speed divides the distance later, so 0 is turned down before anything plays, and the
  // callback is not called.
  if (speed == 0) return Logger::Warn("emit effect with error speed 0");
  if (!target) throw Error("Emit needs a target");
  // Taken once at launch: a target that moves is followed in position, but the effect does not
  // turn.
  const float rotation = -(MathUtil::GetDeg(target->GetPosition() - _pos) + 90);
  if (_effect2d) {
    _effect2d->Rotate(rotation);
    _effect2d->Play(true, true);
    if (!_effect2d->IsActive()) _effect2d->SetActive(true);
  }
  if (_effect3d) {
    _effect3d->Rotate(RotationFromEuler({kGroundTiltX, 0, rotation}));
    _effect3d->Play(true);
  }
  // Must come before the tasklet: a flight that lands inside the call takes the effect off the
  // list, and listing it afterwards would keep a finished effect.
  KeepAlive();
  Services::CreateTasklet(EmitTasklet(shared_from_this(), speed, std::move(target), hitEffectId,
                                      hitEffectCategory, std::move(callback)));
}

// Static with a shared pointer, so that the coroutine's own copy holds the effect while it waits
// between frames.
Tasklet KEffect::EmitTasklet(std::shared_ptr<KEffect> self, float speed, std::shared_ptr<EmitTarget> target,
                             int hitEffectId, int hitEffectCategory, EffectCallback callback) {
  const unsigned flight = self->_flight;
  const std::weak_ptr<KScene> scene = Services::scene;
  const bool hadScene = Services::scene != nullptr;
  Vector2 to = target->GetPosition();
  // Fixed at launch: 300 pixels at speed 600 take 0.5 s, and a target that moves away is still
  // reached in that time. After 0.25 s the effect is halfway between the start and the target's
  // present position.
  const float flightTime = glm::distance(self->_pos, to) / speed;
  const Vector2 start = self->_pos + Vector2(0, static_cast<float>(self->_missileOffsetY));
  const float startTime = Clock::Time();
  for (float progress = 0; flightTime > 0 && progress < 1;) {
    progress = std::min((Clock::Time() - startTime) / flightTime, 1.0f);
    to = target->GetPosition();
    self->SetPosition(start + (to - start) * progress);
    // Also waited for at progress 1, so the effect stands on the target for a frame before it
    // arrives.
    co_await NextFrame();
    if (!self->IsFlying(flight, scene, hadScene)) co_return;
  }
  self->Arrive(hitEffectId, hitEffectCategory, target->GetPosition(), target->GetTargetId(), callback);
}

// A flight that began without a scene is bound only by the counter.
bool KEffect::IsFlying(unsigned flight, const std::weak_ptr<KScene>& scene, bool hadScene) const {
  if (flight != _flight) return false;
  if (!hadScene) return true;
  const std::shared_ptr<KScene> current = scene.lock();
  return current && current->GetEffectContainer();
}

void KEffect::Arrive(int hitEffectId, int hitEffectCategory, Vector2 point, int targetId,
                     const EffectCallback& callback) {
  if (hitEffectId == 0) {
    // The error is kept until the reset is done, so a callback that throws does not leave the
    // missile playing.
    std::exception_ptr error;
    try {
      if (callback) callback(this);
    } catch (...) {
      error = std::current_exception();
    }
    Reset();
    if (error) std::rethrow_exception(error);
    return;
  }
  // Out of the pool until the hit has ended: its own reset hands it in.
  ResetFor(false);
  // The reset above used up resetCallback, so a casting skill has already dropped the missile and
  // does not track its hit.
  Load(hitEffectId, hitEffectCategory, ActionDirection::DOWN);
  const std::shared_ptr<KScene> scene = Services::scene;
  if (targetId != 0 && scene && scene->GetUnit(targetId)) {
    SetParent(targetId, 0, 0, kDepthOffset);
  } else {
    // With the unit gone, the hit plays at the target's last known point.
    SetParent(0, Saturate(point.x), Saturate(point.y), kDepthOffset);
  }
  Play(false);
  if (callback) callback(this);
}

// Those whose renderers went with their scene will never end, and are let go here.
void KEffect::KeepAlive() {
  std::erase_if(KeptEffects(),
                [](const std::shared_ptr<KEffect>& effect) { return !effect->HasRenderers(); });
  if (std::ranges::find(KeptEffects(), this, &std::shared_ptr<KEffect>::get) == KeptEffects().end())
    KeptEffects().push_back(shared_from_this());
}

// May drop the last reference, so ResetFor and Dispose hold the effect themselves while they run.
void KEffect::LetGo() {
  std::erase_if(KeptEffects(),
                [this](const std::shared_ptr<KEffect>& effect) { return effect.get() == this; });
}

bool KEffect::HasRenderers() const {
  return (_effect2d && HasRenderer(*_effect2d)) || (_effect3d && _effect3d->HasInstance());
}

void KEffect::Reset() { ResetFor(true); }

void KEffect::ResetFor(bool pool) {
  // Held until the end: the pool may dispose it, and Lua may hold it no longer.
  const std::shared_ptr<KEffect> self = shared_from_this();
  // A waiting flight that began at count 4 now finds 5 and ends without a hit.
  ++_flight;
  if (const EffectCallback callback = std::exchange(resetCallback, nullptr)) callback(this);
  LeaveUnit();
  if (_category == EffectCategory::EFFECT_2D) {
    const std::shared_ptr<KScene> scene = Services::scene;
    // An effect whose renderer went with its scene is never pooled.
    if (pool && scene && _effect2d && HasRenderer(*_effect2d)) scene->AddEffect(self);
    SetParent(0, 0, 0, kDepthOffset);
    SetSortingLayerName("Default");
    if (_effect2d) _effect2d->Reset();
  } else if (_effect3d) {
    // Particles are not pooled; the next Load3D makes new ones.
    _effect3d->Dispose();
    _effect3d = nullptr;
  }
  _offsetY = 0;
  LetGo();
}

void KEffect::Clear() {
  LeaveUnit();
  _unitParent.reset();
  if (_effect2d) _effect2d->Dispose();
  if (_effect3d) _effect3d->Dispose();
}

void KEffect::Dispose() {
  const std::shared_ptr<KEffect> self = shared_from_this();
  ++_flight;
  Clear();
  LetGo();
  // Called last, when the renderers are gone and the effect is off its unit; resetCallback is not
  // called on this path.
  if (const EffectCallback callback = std::exchange(disposeCallback, nullptr)) callback(this);
}

}  // namespace lantern
