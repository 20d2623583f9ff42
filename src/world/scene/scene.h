// The 2D world that scripts build: a tiled map, the units on it, and a pool of idle 2D effects. It picks
// units under a touch and moves the camera after the main unit.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/callback.h"
#include "engine/scene/holon.h"

namespace lantern {

class KEffect;
class KMap;
class KUnit;
class Texture;

// The ids of the units under a pick, in the scene's order.
using UnitIdList = std::shared_ptr<std::vector<int>>;

// World positions here are logical: pixels from the map's top left, y down. Everything handed to a transform
// has its y negated. Shared with Lua, so it outlives Dispose; a disposed scene holds nothing.
class KScene : public std::enable_shared_from_this<KScene> {
 public:
  // Logical x and y of the pick, and the ids of the units hit, or null when none was.
  using TouchCallback = Callback<void(float, float, UnitIdList)>;

  KScene();
  ~KScene();

  // Clears the scene and puts a new map under its root. The old map is left to whoever holds it.
  void LoadMap(int id, std::string name, int mapWidth, int mapHeight);
  const std::shared_ptr<KMap>& GetMap() const { return _map; }
  // Null without a map.
  Texture* GetCurrentMapThumbnailTexture() const;

  // Disposes every unit and pooled effect; the map and the containers stay.
  void Clear();
  // Also disposes the map and destroys the containers. Repeating it does nothing.
  void Dispose();

  // The framework step's two walks, and the frame's touch picking.
  void Update();
  void UpdateUnitDepth();
  void UpdateTouch();

  std::shared_ptr<KUnit> GetUnit(int id) const;
  // The unit of that id, made and added if there is none.
  std::shared_ptr<KUnit> CreateUnit(int id);
  // Puts the unit's object under "UnitContainer" and files it under its id, replacing a unit of that id.
  void AddUnit(const std::shared_ptr<KUnit>& unit);
  // Drops the entry only.
  void RemoveUnit(int id);
  int GetTotalUnits() const { return static_cast<int>(_unitsById.size()); }

  // Idle 2D effects for reuse; particle effects are always made anew.
  std::shared_ptr<KEffect> GetEffect(int category);
  // Disposes the effect instead when ten are waiting already.
  void AddEffect(const std::shared_ptr<KEffect>& effect);
  // Loaded and placed, but not playing.
  std::shared_ptr<KEffect> CreateEffect(int effectId, int category, int dir, int targetUnitId, int x, int y);
  // One slot per target, null where a unit is gone; null for no targets. Targets of type 1 are unit ids, of
  // type 2 packed positions: a signed x in the upper 16 bits, an unsigned y in the lower.
  using EffectArray = std::shared_ptr<std::vector<std::shared_ptr<KEffect>>>;
  EffectArray EmitEffects(int effectId, int category, int posX, int posY, int targetType,
                          const std::vector<int>& targets, int missileType, float missileSpeed,
                          int hitEffectId, int hitEffectCategory, int missileOffsetY,
                          int changeEffectParentUnitID);
  // The same, handing each effect to `claim` before it is launched: a missile that starts on its target lands
  // inside the call, and its reset goes to whatever `claim` installed.
  using EffectClaim = std::function<void(const std::shared_ptr<KEffect>& effect)>;
  EffectArray EmitEffects(int effectId, int category, int posX, int posY, int targetType,
                          const std::vector<int>& targets, int missileType, float missileSpeed,
                          int hitEffectId, int hitEffectCategory, int missileOffsetY,
                          int changeEffectParentUnitID, const EffectClaim& claim);

  // Centres the camera a tenth of the screen above the main unit, within the map.
  void OnMainUnitMove(Vector2 pos);
  Vector2 GetMapPosition() const { return _mapPos; }

  void SetTouchCallback(TouchCallback callback) { _touchCallback = std::move(callback); }

  // Null once the scene is disposed.
  Transform* GetContainer() const { return _container ? _container->GetTransform() : nullptr; }
  Transform* GetEffectContainer() const {
    return _effectContainer ? _effectContainer->GetTransform() : nullptr;
  }

 private:
  // Visits the units in the order in which they were added, as they stood at the start. Callbacks may add,
  // drop or dispose units meanwhile; those that left are skipped. Before each visit, `ahead` is given the
  // list as it stands and the place of the unit about to be visited, so that it can ask for memory of the
  // units after it.
  template <class Visit, class Ahead>
  void ForEachUnit(Visit&& visit, Ahead&& ahead);
  template <class Visit>
  void ForEachUnit(Visit&& visit) {
    ForEachUnit(std::forward<Visit>(visit), [](std::span<const std::shared_ptr<KUnit>>, size_t) {});
  }
  // Called before the list of units changes: each walk in progress keeps the list as it stood, and holds its
  // units, so that it goes on over them.
  void KeepUnitsForWalks();

  Handle<Holon> _container;
  Handle<Holon> _unitContainer;
  Handle<Holon> _effectContainer;
  // Closes up the places that units left in the list.
  void CloseVacancies();

  // In the order of adding. A unit that leaves leaves its place empty, so that none moves and units can leave
  // one after another, in any order, each at the same small cost; the places are closed up once they are as
  // many as the units.
  std::vector<std::shared_ptr<KUnit>> _units;
  struct Filing {
    KUnit* unit;
    size_t slot;  // its place in _units
  };
  std::unordered_map<int, Filing> _unitsById;
  std::deque<std::shared_ptr<KEffect>> _effects;  // oldest first
  std::shared_ptr<KMap> _map;
  TouchCallback _touchCallback;
  Vector2 _mapPos;

  // A walk in progress reads the list itself until the list changes, so that a steady frame neither copies
  // nor counts references. The innermost walk is first.
  struct UnitWalk {
    UnitWalk* outer = nullptr;
    bool keeps = false;
    std::vector<std::shared_ptr<KUnit>> kept;
  };
  UnitWalk* _walks = nullptr;
};

}  // namespace lantern
