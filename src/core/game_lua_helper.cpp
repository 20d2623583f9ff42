/*
 * Looks up the scripts' entry points once, in Init, and forwards engine events to them. Events
 * that arrive before Init or after UnInit are dropped without an error.
 */
#include "core/game_lua_helper.h"

#include "core/lua_manager.h"
#include "core/services.h"

namespace lantern {
namespace {

struct EntryPoints {
  LuaFunction update;
  LuaFunction logicUpdate;
  LuaFunction onHeadPanelLoadComplete;
  LuaFunction onAnyTouch;
  LuaFunction onMapThumbnailShow;
};

// Empty until Init succeeds and again after UnInit; Inited reports just this.
std::optional<EntryPoints> entryPoints;

// The member pointer selects the entry, so one check covers both an uninitialised state and a
// function that was not found.
void Call(LuaFunction EntryPoints::*entry, auto... arguments) {
  if (entryPoints && (*entryPoints).*entry) ((*entryPoints).*entry).Call(arguments...);
}

}  // namespace

void GameLuaHelper::Init() {
  const auto lua = Services::luaManager;
  // Initialisers run in order, so Require has checked the pointer before the next line uses it.
  EntryPoints found{.update = Require(lua).GetFunction("GameAppUpdate"),
                    .logicUpdate = lua->GetFunction("GameAppLogicUpdate")};
  const LuaTable table = lua->GetTable("GameLuaInterface");
  if (!table) throw Error("the scripts must define the table GameLuaInterface");
  found.onHeadPanelLoadComplete = table.Get<LuaFunction>("OnHeadPanelLoadComplete");
  found.onAnyTouch = table.Get<LuaFunction>("OnAnyTouch");
  found.onMapThumbnailShow = table.Get<LuaFunction>("OnMapThumbnailShow");
  // Stored only after every lookup, so an Init that throws leaves the previous entry points in
  // place.
  entryPoints = std::move(found);
}

void GameLuaHelper::UnInit() { entryPoints.reset(); }
bool GameLuaHelper::Inited() { return entryPoints.has_value(); }

void GameLuaHelper::Update(float time, float realtimeSinceStartup, int frameCount) {
  Call(&EntryPoints::update, time, realtimeSinceStartup, frameCount);
}

void GameLuaHelper::LogicUpdate(float time, float realtimeSinceStartup, int frameCount) {
  Call(&EntryPoints::logicUpdate, time, realtimeSinceStartup, frameCount);
}

void GameLuaHelper::OnHeadPanelLoadComplete(std::string_view resName) {
  Call(&EntryPoints::onHeadPanelLoadComplete, resName);
}

void GameLuaHelper::OnAnyTouch(double time) { Call(&EntryPoints::onAnyTouch, time); }
void GameLuaHelper::OnMapThumbnailShow() { Call(&EntryPoints::onMapThumbnailShow); }

}  // namespace lantern
