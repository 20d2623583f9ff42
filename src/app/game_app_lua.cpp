/*
 * Exposes the application to Lua as the class GameApp. The constants at the end register their
 * entries when they are initialised, and each entry forwards to Services, GameParams, ApiRequest,
 * the GameApp instance or a small helper above. Nothing is kept here: a getter looks its service
 * up at the moment of the call, so a script that reads it after a restart gets the new object. Two
 * functions work on the Lua stack themselves and are registered apart from the rest.
 */
#include "app/game_app.h"
#include "app/game_config.h"
#include "app/game_params.h"
#include "app/log_upload.h"
#include "assets/bundle_loader.h"
#include "assets/updater.h"
#include "core/api_request.h"
#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "core/timer_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "platform/device/mobile_phone_model.h"
#include "platform/sdk/sdk_manager.h"
#include "script/binding/registry.h"
#include "script/binding/vectors.h"
#include "script/lua_stack.h"
#include "script/lua_tasklet.h"
#include "ui/view_manager.h"
#include "world/animation/asset_cache.h"
#include "world/audio/audio_manager.h"
#include "world/scene/scene.h"
#include "world/tables/table_manager.h"

namespace lantern {
namespace {

// The tasklet's body comes from stack slot 1. The handle is pushed as a shared object, so a script
// can keep it and later pass it to DestoryTasklet. The returned 1 tells Lua how many results lie
// on the stack.
int CreateTasklet(lua_State* L) {
  lua::Push(L, std::make_shared<TaskletHandle>(Services::CreateTasklet(MakeLuaTasklet(L, 1))));
  return 1;
}

// The class of vector, colour or rectangle that base.lua gave the table at `index`, if any.
std::optional<Shape> VectorShapeOf(lua_State* L, int index) {
  // The early returns below leave the metatable, and on a match the class too, on the stack, so
  // the guard has to exist before the first push.
  const lua::StackGuard guard(L);
  if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return std::nullopt;
  // The cast relies on the enumerators from Vector2 to Rect being consecutive. A shape inserted
  // between them is tried as well, so VectorName must know it.
  for (int i = static_cast<int>(Shape::Vector2); i <= static_cast<int>(Shape::Rect); ++i) {
    const auto shape = static_cast<Shape>(i);
    lua::PushFromBase(L, lua::VectorName(shape));
    // The class just pushed is at -1 and the table's metatable at -2. The raw comparison tests
    // identity and runs no metamethod. Without the pop below, the next round would compare with
    // the previous class instead of the metatable.
    if (lua_rawequal(L, -1, -2)) return shape;
    lua_pop(L, 1);
  }
  return std::nullopt;
}

// A vector is a table to Lua but a value to the host. Kept as a value, it outlives the state that made it, as
// a number does; any other table reads as nil after a restart.
Value ReadGameParam(lua_State* L, int index) {
  const std::optional<Shape> shape = VectorShapeOf(L, index);
  // Having the right metatable is not enough: when ReadVector yields nothing, the table is kept as
  // an ordinary Lua value by the line below.
  std::optional<Value> vector = shape ? lua::ReadVector(L, index, *shape, false) : std::nullopt;
  return vector ? std::move(*vector) : lua::ReadOwned(L, index, TypeOf<Value>());
}

int SetGameParam(lua_State* L) {
  // A raw function gets the bare stack, so it checks the count itself. An explicit nil counts as
  // an argument: ("k", nil) is accepted with a count of 2, while ("k") is refused with a count of
  // 1.
  if (lua_gettop(L) != 2) throw Error("no overload for method takes '{}' arguments", lua_gettop(L));
  GameParams::Set(lua::Read<std::string>(L, 1), ReadGameParam(L, 2));
  return 0;
}

// The caller never gets an error, whatever it passes.
void DestoryTasklet(const Value& handle) {
  Logger::Guard("stop tasklet ", [&] {
    // The kind is compared before Unpack, which needs a real TaskletHandle. The throw stays inside
    // the guard, so a wrong value ends up as a log entry.
    if (handle.GetInstanceKind() != &KindOf<TaskletHandle>()) throw Error("the value is not a tasklet");
    Unpack<TaskletHandle>(handle).Stop();
  });
}

// The scene that it replaces stays as it is: scripts dispose of it.
std::shared_ptr<KScene> CreateScene(int id, std::string name, int mapWidth, int mapHeight) {
  auto scene = std::make_shared<KScene>();
  // The scene is published before its map loads, so code that runs during LoadMap already finds it
  // in Services. If LoadMap throws, the new scene nevertheless stays the current one.
  Services::scene = scene;
  scene->LoadMap(id, std::move(name), mapWidth, mapHeight);
  return scene;
}

void CloseUpdaterView() {
  if (Services::updater) Services::updater->CloseView();
}

// The flag is static, but it changes only while an updater exists; a call before that has no
// effect.
void ShowLoadUI(bool show) {
  if (Services::updater) KUpdater::ShowLoadingUI = show;
}

// The short form of the request: std::nullopt fills the middle argument of
// ApiRequest::SendWWWRequest. Both are registered under one name below, so scripts may leave that
// argument out.
void SendGetRequest(std::string url, WebRequestCallback callback) {
  ApiRequest::SendWWWRequest(std::move(url), std::nullopt, std::move(callback));
}

// Gives the handles from CreateTasklet a kind of their own, the one that DestoryTasklet checks
// for.
const Kind& kTaskletHandleKind = Describe<TaskletHandle>("TaskletHandle");

// Services are exposed through lambdas rather than as stored pointers, because Start and
// InitManagers replace them. Reset only sets a flag: the restart happens at the top of the next
// OnFrame, so the script that asked for it still finishes on its own Lua state. FrameworkUpdate
// and FrameworkUpdateLogic run a full step each time they are called, in addition to those that
// OnFrame makes.
const Kind& kGameAppClass =
    Describe<GameApp, Component>("GameApp")
        .Exported()
        .Message("OnExternCall", [](GameApp&, std::string_view text) { GameApp::OnExternCall(text); })
        // The services.
        .StaticProperty("Instance", [] { return Services::app; })
        .StaticProperty("Holon", [] { return GameApp::Instance().GetHolon(); })
        .StaticProperty("LuaManager", [] { return Services::luaManager; })
        .StaticProperty("TimerManager", [] { return Services::timerManager; })
        .StaticProperty("ViewManager", [] { return Services::viewManager; })
        .StaticProperty("TableManager", [] { return Services::tableManager; })
        .StaticProperty("_SDKManager", [] { return Services::sdkManager; })
        .StaticProperty("MobilePhoneModel", [] { return Services::mobilePhoneModel; })
        .StaticProperty("loader", [] { return Services::loader; })
        .StaticProperty("AudioManager", [] { return Services::audioManager; })
        .StaticProperty("uiLoader", [] { return Services::uiLoader; })
        .StaticProperty("AssetCache", [] { return Services::assetCache; })
        .StaticProperty("scene", [] { return Services::scene; })
        .Static("CreateScene", &CreateScene)
        // Settings and versions.
        .StaticField("defaultServerIP", &GameConfig::defaultServerIP)
        .StaticField("defaultServerPort", &GameConfig::defaultServerPort)
        .StaticField("loginHost", &GameConfig::loginHost)
        .Static("GetGameConfigValue", &Services::GetGameConfigValue)
        .StaticProperty("MainVersion", [] { return CodeVersion::version; })
        .StaticProperty("Version", [] { return Require(Services::updater).GetVersionText(); })
        // Start-up and restart.
        .StaticProperty("Started", [] { return GameApp::Instance().IsStarted(); })
        .StaticProperty("ResetFlag", [] { return GameApp::Instance().IsResetRequested(); })
        .Static(
            "Reset",
            [](std::optional<std::string> userdata) { GameApp::Instance().Reset(std::move(userdata)); },
            Defaults(nullptr))
        .Static("InitManagers", [] { GameApp::Instance().InitManagers(); })
        .Static("FrameworkInit", &GameApp::FrameworkInit)
        .Static("CloseUpdaterView", &CloseUpdaterView)
        .Static("ShowLoadUI", &ShowLoadUI)
        .Static("HasGameParam", &GameParams::Has)
        .Static("GetGameParam", &GameParams::Get)
        .Static("RemoveGameParam", &GameParams::Remove)
        .Static("CleanGameParams", &GameParams::Clean)
        // The main loop.
        .Static("FrameworkUpdate", [] { GameApp::Instance().FrameworkUpdate(); })
        .Static("FrameworkUpdateLogic", [] { GameApp::Instance().FrameworkUpdateLogic(); })
        .Static("DestoryTasklet", &DestoryTasklet)
        .Static("OnExternCall", &GameApp::OnExternCall)
        .Static("CallGC", &GameApp::CallGC)
        .Static("GetDebugInfo", [] { return GameApp::Instance().GetDebugInfo(); })
        .StaticProperty("LastErrors", &Logger::TakeLastErrors)
        // Requests.
        .StaticProperty("UseApiRequest", &ApiRequest::UseApiRequest)
        .Static("SendWWWRequest", &SendGetRequest)
        .Static("SendWWWRequest", &ApiRequest::SendWWWRequest)
        .Static("SendApiRequest", &ApiRequest::SendApiRequest)
        .Static("SendLogApiRequest", &ApiRequest::SendLogApiRequest)
        .Static("UploadLogs", &UploadLogs);

// These two take the lua_State itself: one builds a tasklet from a stack slot, the other must look
// at a table's metatable before the table is turned into a Value.
const lua::RawFunction kCreateTasklet(KindOf<GameApp>(), "CreateTasklet", &CreateTasklet);
const lua::RawFunction kSetGameParam(KindOf<GameApp>(), "SetGameParam", &SetGameParam);

}  // namespace
}  // namespace lantern
