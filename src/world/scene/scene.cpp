#include "world/scene/scene.h"

#include "core/logger.h"
#include "engine/base/block_pools.h"
#include "engine/host/screen.h"
#include "world/effect/k_effect.h"
#include "world/map/map.h"
#include "world/scene/scene_walk.h"

namespace lantern {

KScene::KScene() {
  _container = Holon::Create("SceneContainer");
  _unitContainer = Holon::Create("UnitContainer", _container->GetTransform());
  _effectContainer = Holon::Create("Effects", _container->GetTransform());
}

KScene::~KScene() = default;

void KScene::Update() {
  ForEachUnit([](KUnit& unit) { Logger::Guard("unit update", [&] { unit.Update(); }); });
}

void KScene::UpdateUnitDepth() {
  // Each unit leads to its depth targets, their renderers and their draw records, a chain of loads that would
  // each wait for the one before: each step of it is asked for some units before the unit that needs it.
  constexpr size_t kStride = 4;
  ForEachUnit([](KUnit& unit) { unit.UpdateDepths(); },
              [](std::span<const std::shared_ptr<KUnit>> units, size_t at) {
                for (int step = 1; step <= KUnit::kDepthPrefetchSteps; ++step) {
                  const size_t ahead = at + step * kStride;
                  if (ahead < units.size() && units[ahead]) units[ahead]->PrefetchDepths(step);
                }
              });
}

void KScene::KeepUnitsForWalks() {
  for (UnitWalk* walk = _walks; walk && !walk->keeps; walk = walk->outer) {
    walk->kept = _units;
    walk->keeps = true;
  }
}

std::shared_ptr<KUnit> KScene::GetUnit(int id) const {
  const auto found = _unitsById.find(id);
  return found == _unitsById.end() ? nullptr : found->second.unit->shared_from_this();
}

std::shared_ptr<KUnit> KScene::CreateUnit(int id) {
  if (std::shared_ptr<KUnit> existing = GetUnit(id)) return existing;
  auto unit = MakePooled<KUnit>(id);
  AddUnit(unit);
  return unit;
}

void KScene::AddUnit(const std::shared_ptr<KUnit>& unit) {
  Require(unit.get());
  if (Transform* own = unit->GetTransform(); own && _unitContainer) {
    own->SetParent(_unitContainer->GetTransform(), false);
  }
  // The newcomer takes an id that is taken; the unit it displaces stays as it is, outside the table.
  if (const auto taken = _unitsById.find(unit->GetId());
      taken != _unitsById.end() && taken->second.unit != unit.get()) {
    RemoveUnit(unit->GetId());
  }
  unit->SetScene(shared_from_this());
  if (_unitsById.emplace(unit->GetId(), Filing{unit.get(), _units.size()}).second) {
    KeepUnitsForWalks();
    _units.push_back(unit);
  }
}

void KScene::RemoveUnit(int id) {
  const auto found = _unitsById.find(id);
  if (found == _unitsById.end()) return;
  const size_t slot = found->second.slot;
  _unitsById.erase(found);
  KeepUnitsForWalks();
  // Held to the end, so that whatever its destruction does finds the list in order.
  const std::shared_ptr<KUnit> leaving = std::exchange(_units[slot], nullptr);
  if (_units.size() >= 2 * _unitsById.size()) CloseVacancies();
}

void KScene::CloseVacancies() {
  // Each place's new number is the count of units before it.
  std::vector<size_t> moved(_units.size());
  size_t kept = 0;
  for (size_t slot = 0; slot < _units.size(); ++slot) {
    moved[slot] = kept;
    if (_units[slot]) ++kept;
  }
  for (auto& [id, filing] : _unitsById) filing.slot = moved[filing.slot];
  std::erase(_units, nullptr);
}

void KScene::Clear() {
  // Each unit leaves the scene first, so that its disposal does not touch the table.
  KeepUnitsForWalks();
  std::vector<std::shared_ptr<KUnit>> units = std::exchange(_units, {});
  std::erase(units, nullptr);
  _unitsById.clear();
  for (const std::shared_ptr<KUnit>& unit : units) unit->SetScene(nullptr);
  for (const std::shared_ptr<KUnit>& unit : units) Logger::Guard("scene clear", [&] { unit->Dispose(); });
  // The units' disposal may have returned effects to the pool.
  for (const std::shared_ptr<KEffect>& effect : std::exchange(_effects, {})) {
    Logger::Guard("scene clear", [&] { effect->Dispose(); });
  }
}

void KScene::Dispose() {
  Clear();
  if (const std::shared_ptr<KMap> map = std::exchange(_map, nullptr)) map->Dispose();
  for (Handle<Holon>* container : {&_unitContainer, &_effectContainer, &_container}) {
    if (Holon* holon = container->Get()) DestroyNow(holon);
    *container = nullptr;
  }
}

void KScene::LoadMap(int id, std::string name, int mapWidth, int mapHeight) {
  Clear();
  _map = std::make_shared<KMap>(Screen::GetWidth(), Screen::GetHeight());
  if (Transform* root = GetContainer()) _map->SetParent(root);
  _map->SetScene(shared_from_this());
  _map->Init(id, name, mapWidth, mapHeight);
}

Texture* KScene::GetCurrentMapThumbnailTexture() const {
  return _map ? _map->GetThumbnailTexture() : nullptr;
}

}  // namespace lantern
