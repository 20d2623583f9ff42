// One actor of the 2D world, drawn as a stack of named parts that play one action in one of eight directions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/math/scalar.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "world/tables/table_manager.h"

namespace lantern {

class HeadPanel;
class KAnimator;
class KAsset;
class KCastingSkill;
class KEffect;
class KScene;
class Material;
class ToolColorFilter;
struct RoleResCFG;

using UnitActionCallback = Callback<void(int)>;
using UnitTweenCallback = Callback<void()>;

// Positions are logical: pixels, y down. The unit never turns by itself: scripts set `dir`. Shared with Lua,
// so it outlives Dispose; every operation on a disposed unit is harmless.
class KUnit : public std::enable_shared_from_this<KUnit> {
 public:
  static constexpr std::string_view SHADOW_PART_NAME = "_shadow_part_";

  // One part: an animator that shows a role resource.
  struct KUnitPart {
    std::string name;
    std::shared_ptr<KAnimator> animator;
    int resId = 0;           // 0 shows nothing
    Row<RoleResCFG> resCfg;  // looked up on first use, and forgotten when resId changes
  };
  using PartPtr = std::shared_ptr<KUnitPart>;
  using Frames = std::shared_ptr<std::vector<int>>;

  explicit KUnit(int id);
  ~KUnit();

  int GetId() const { return _id; }
  // Files the unit again under the new id in its scene.
  void SetId(int id);
  std::shared_ptr<KScene> GetScene() const { return _scene.lock(); }
  void SetScene(const std::shared_ptr<KScene>& scene) {
    _scene = scene;
    _sceneAddress = scene.get();
  }
  // The same as GetScene() == scene, without taking a hold of the scene.
  bool IsInScene(const KScene* scene) const { return _sceneAddress == scene && !_scene.expired(); }
  // Null once the unit is disposed or its object destroyed.
  Holon* GetHolon() const { return _holon.Get(); }
  Transform* GetTransform() const { return _holon ? _holon->GetTransform() : nullptr; }
  bool IsDisposed() const { return _disposed; }

  // Actions and directions.
  int GetDir() const { return _nextDir; }
  void SetDir(int dir) { _nextDir = dir; }
  int GetActionId() const { return _actionId; }
  int GetIdleActionId() const { return _idleActionId; }
  void SetIdleActionId(int action);
  int GetLockAction() const { return _lockActionId; }
  void SetLockAction(int action) { _lockActionId = action; }
  float GetFightingStateTime() const { return _fightingStateTime; }
  void SetFightingStateTime(float seconds) { _fightingStateTime = seconds; }
  void SetFightingState();
  void PlayAction(int action, bool loop, bool replay, UnitActionCallback callback);
  void Idle();
  void Die(bool dead);
  void BeAttacked(int skillId);
  // Ends the current action: its callback fires, the unit idles unless something else was asked for.
  void ResetAction();
  // One framework step of the state machine.
  void Update();

  // Parts, in the order in which they were set.
  void SetPart(const std::string& name, int resId, bool main, float offposX, float offposY);
  void RemovePart(const std::string& partName);
  const std::vector<PartPtr>& GetParts() const { return _parts; }
  PartPtr GetPart(std::string_view name) const;
  const PartPtr& GetMainPart() const { return _mainPart; }
  // Applies an action and direction to one part. `frames` is shared by the parts that reload in one step.
  void UpdatePart(const PartPtr& part, Frames& frames, int actionId, int dir, bool loop);
  // True plays the frame sounds of actions.
  void SetUnitCastSkillNotPlaySound(bool playSound);

  // Skills and the effects locked to the unit.
  void CastSkill(int skillId, int castingX, int castingY, int targetType, std::vector<int> targets,
                 UnitActionCallback callback, bool isEffectVisible, bool isStop, int missileOffsetY,
                 int changeSkillResId);
  // Emitted skill effects hang on that unit; 0 for none.
  void SetFixedEffectParent(int unitID);
  // The same effect may be added twice; removing takes out the first.
  void AddLockEffect(const std::shared_ptr<KEffect>& effect);
  void RemoveLockEffect(const std::shared_ptr<KEffect>& effect);

  // Placement and movement.
  Vector2 GetPosition() const { return _pos; }
  // A running move goes on.
  void MoveTo(Vector2 pos);
  // Completes a running move first.
  void MoveTo(int x, int y);
  void TweenMoveTo(Vector2 pos, float moveTime, UnitTweenCallback callback, int actionId, bool loop);
  bool IsMoving() const { return _movingTweener != nullptr; }
  bool IsMainUnit() const { return _mainUnit; }
  void SetMainUnit(bool mainUnit);
  // Completes a running move, then ends the current action.
  void Stop();

  // Looks.
  bool IsActive() const { return _holon && _holon->IsActiveInTree(); }
  void SetActive(bool active);
  void SetAlpha(float alpha);
  void SetSortingLayerName(std::string_view name);
  void SetColorFilter(std::shared_ptr<ToolColorFilter> filter);
  const std::shared_ptr<ToolColorFilter>& GetColorFilter() const { return _colorFilter; }
  void SetFreeze(bool freeze);
  // Parts named in the comma-separated list, or all for "".
  void ImageRenderActive(bool show, std::string_view names);
  bool HasShadow() const { return _shadowPart != nullptr; }
  void SetShadow(bool shadow);

  // Drawing order.
  void UpdateDepths();
  // For a pass that sets the depths of many units: asks for what UpdateDepths reads, in steps that each
  // follow from what the one before asked for. Step kDepthPrefetchSteps comes first; step 1 last.
  static constexpr int kDepthPrefetchSteps = 4;
  void PrefetchDepths(int step) const;
  static int GetPartDepthOffset(int actionId, int dir, std::string_view partName);
  int GetMainPartDepth() const { return Saturate(_pos.y); }

  // A still image in place of, or beside, the parts. It sits on a child object, so its scale and material
  // never reach the parts.
  void SetImage(const std::string& resPath, const std::string& fileName, int maxSize);
  void SetImageBySprite(const std::string& atlasName, const std::string& spriteName, int maxSize);
  SpriteRenderer* GetImageRenderer() const { return _dropImage.Get(); }
  bool Intersect(Vector3 worldPosition) const;

  // The head panel, whose position has y up. Each of these does nothing without one.
  void SetHeadPanel(HeadPanel* headPanel, int x, int y);
  HeadPanel* GetHeadPanel() const;
  void SetHeadPanelPosition(int x, int y);
  void SetHeadPanelScale(float x, float y);
  void UpdateHeadPanelScaleByParent();
  void FixHeadPanelPositionByScale();
  // Gives the panel back to its pool.
  void ReleaseHeadPanel();

  // Blank and hidden, for reuse.
  void Reset();
  // For good; repeating it does nothing.
  void Dispose();

  // Public for scripts.
  int MainPartDepthOffset = 0;
  bool skillNoSoundEffect = false;  // true plays the frame sounds of actions
  int nLayerOrderIndex = 0;         // the direction last given to the parts, before mirroring

 private:
  PartPtr AddPart(const std::string& name);
  void SetMainPart(const PartPtr& part);
  void DropPart(const PartPtr& part);
  void OnFrameSync(const std::weak_ptr<KUnitPart>& part);
  void OnMainPartCompleted(KAnimator* animator);
  void UpdateAction();
  // Each reset may change the list.
  void ResetLockEffects();
  void RequestAction(int action, bool loop, bool replay, UnitActionCallback callback);
  // Takes the move out before killing it, since its completion may start the next one.
  void KillMove(bool complete);
  void ApplyPose();
  // The stamp of the action, direction and tables that the parts' depth offsets are read for now.
  uint64_t GetDepthStamp();
  // Reads the parts' depth offsets for that stamp into the depth targets.
  void FindDepthTargets(uint64_t stamp);
  void ForgetDepthTargets() { _depthTargetsStamp = 0; }
  SpriteRenderer* GetOrMakeImage(std::string_view objectName, Material* material);

  int _id;
  Handle<Holon> _holon;
  std::weak_ptr<KScene> _scene;
  const KScene* _sceneAddress = nullptr;  // compared only while _scene has not expired
  bool _disposed = false;

  // What the depth pass reads, together, so that it lies in few cache lines.
  Handle<SpriteRenderer> _dropImage;
  int _actionId = 0;
  int _dir = 0;
  Vector2 _pos;
  Handle<HeadPanel> _headPanel;
  // What the parts' depth offsets depend on; the stamp grows with each change of it.
  struct DepthKey {
    int actionId = 0;
    int dir = 0;
    const TableManager* tables = nullptr;
    uint64_t tableChanges = 0;
    bool operator==(const DepthKey&) const = default;
  };
  DepthKey _depthKey;
  uint64_t _depthStamp = 0;
  // The renderers that the depth pass sets, the shadow's left out, in the order of the parts, each with its
  // part's depth offset: the pass reads one array and the renderers, not the parts and their animators.
  struct DepthTarget {
    Handle<Renderer> renderer;
    int offset = 0;
  };
  std::vector<DepthTarget> _depthTargets;
  uint64_t _depthTargetsStamp = 0;  // the depth stamp that they were found for; 0 once the parts change
  std::vector<std::shared_ptr<KEffect>> _lockEffect;

  std::vector<PartPtr> _parts;
  PartPtr _mainPart;
  PartPtr _shadowPart;
  Ref<Material> _shadowMaterial;

  std::shared_ptr<KAsset> _imageAsset;
  int _imageRequests = 0;  // an answer to a request older than the last Reset is ignored

  int _nextActionId = 0;
  int _lockActionId = 0;
  int _idleActionId = 1;
  int _nextDir = 7;
  bool _loop = true;
  bool _replayFlag = false;
  bool _lockFrameFlag = false;
  int _lockFrameIndex = 0;
  UnitActionCallback _actionCallback;

  float _fightingStateTime = 0;
  float _fightingStateEndTime = 0;
  float _nextBeAttackTime = 0;

  TweenPtr _movingTweener;
  bool _mainUnit = false;

  std::shared_ptr<ToolColorFilter> _colorFilter;

  std::shared_ptr<KCastingSkill> _castingSkill;
  bool _skillBusy = false;  // cast since the skill was last found idle, so that idle units skip its step
};

}  // namespace lantern
