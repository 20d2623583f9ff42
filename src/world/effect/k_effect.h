// One visual effect in the world: a frame animation or a particle effect, loose in the scene or on a unit. A
// missile is an effect that flies to a unit or a point and may turn into a hit there.
#pragma once

#include <memory>
#include <string>

#include "engine/base/callback.h"
#include "engine/math/types.h"
#include "engine/scene/transform.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {

class KAnimator;
class KParticles;
class KScene;
class KUnit;
class Transform;

// Positions are logical: pixels, y down. Shared with Lua, so it outlives Dispose. From Play or Emit until it
// resets or loses its renderers, it is kept alive, so that a script that drops it does not freeze it halfway.
class KEffect : public std::enable_shared_from_this<KEffect> {
 public:
  using EffectCallback = Callback<void(KEffect* effect)>;

  // Where a missile flies: a unit of the current scene, or a fixed point.
  class EmitTarget {
   public:
    EmitTarget(int x, int y) : _pos(static_cast<float>(x), static_cast<float>(y)) {}
    explicit EmitTarget(int targetId) : _targetId(targetId) {}

    int GetTargetId() const { return _targetId; }
    // A unit's position while the current scene holds it; then its last known one.
    Vector2 GetPosition();

   private:
    Vector2 _pos{0, 0};
    int _targetId = 0;
  };

  static constexpr int kDepthOffset = 10;
  static constexpr int kMissileOffsetY = -50;

  KEffect() = default;
  KEffect(const KEffect&) = delete;
  ~KEffect();

  // Category 1 is a frame animation from the role tables; any other is a particle effect.
  void Load(int id, int category, int dir);
  // Without `loop`, the effect resets itself when it ends.
  void Play(bool loop);
  // Loose in the current scene's effect container, or on a unit of that scene; nothing without a scene.
  void SetParent(int targetUnitId, int x, int y, int depthOffsetByMainPart);
  // Flies at `speed` pixels a second; on arrival it turns into the hit effect, or resets when there is none.
  void Emit(float speed, std::shared_ptr<EmitTarget> target, int hitEffectId, int hitEffectCategory,
            EffectCallback callback);
  // Ends the effect for reuse; a 2D effect goes back to the scene's pool.
  void Reset();
  // Detaches the effect from its unit and destroys both renderers.
  void Clear();
  void Dispose();

  Vector2 GetPosition() const { return _pos; }
  void SetPosition(Vector2 position);
  int GetOffsetY() const { return _offsetY; }
  void SetOffsetY(int offsetY);
  int GetMissileOffsetY() const { return _missileOffsetY; }
  void SetMissileOffsetY(int offsetY) { _missileOffsetY = offsetY; }
  int GetDepth() const { return _depth; }
  void SetDepth(int depth);
  const std::string& GetSortingLayerName() const { return _sortingLayerName; }
  void SetSortingLayerName(std::string name);
  Transform* GetParent() const;
  void SetParent(Transform* parent);
  // While the animation or the particles play.
  bool IsActive() const;
  void SetActive(bool active);
  const std::shared_ptr<KAnimator>& GetEffect2d() const { return _effect2d; }
  const std::shared_ptr<KParticles>& GetEffect3d() const { return _effect3d; }
  int GetCategory() const { return _category; }

  int depthOffset = 0;
  EffectCallback resetCallback;
  EffectCallback disposeCallback;

 private:
  void Load2D(int id, int dir);
  void Load3D(int id, int dir);
  void OnAnimatorCompleted(KAnimator* animator);
  void OnParticlesCompleted(KParticles* particles);
  // `pool` false keeps a missile that turns into its hit out of the pool until the hit has ended.
  void ResetFor(bool pool);
  void LeaveUnit();
  void KeepAlive();
  void LetGo();
  bool HasRenderers() const;
  // The flight ends, without a hit, once the effect is reset or disposed from outside or its scene goes.
  static Tasklet EmitTasklet(std::shared_ptr<KEffect> self, float speed, std::shared_ptr<EmitTarget> target,
                             int hitEffectId, int hitEffectCategory, EffectCallback callback);
  bool IsFlying(unsigned flight, const std::weak_ptr<KScene>& scene, bool hadScene) const;
  void Arrive(int hitEffectId, int hitEffectCategory, Vector2 point, int targetId,
              const EffectCallback& callback);

  std::shared_ptr<KAnimator> _effect2d;
  std::shared_ptr<KParticles> _effect3d;
  Vector2 _pos{0, 0};
  int _depth = 0;
  std::string _sortingLayerName = "Default";
  int _offsetY = 0;
  int _missileOffsetY = 0;
  Handle<Transform> _parent;
  std::weak_ptr<KUnit> _unitParent;
  int _category = 0;
  unsigned _flight = 0;  // counts resets, so that a flight notices one
};

}  // namespace lantern
