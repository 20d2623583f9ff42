#include "core/lua_manager.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kLuaManagerClass =
    Describe<LuaManager>("LuaManager")
        .Exported()
        .Constructor<>()
        .Method("GetName", &LuaManager::GetName)
        .Method("LoadString", &LuaManager::LoadString)
        .Method("GetTable", &LuaManager::GetTable)
        .Method("GetFunction", &LuaManager::GetFunction)
        .Method("CallGlobalFunction",
                [](LuaManager& lua, std::string_view name) { lua.CallGlobalFunction(name); })
        .Method("CallTableFunction", [](LuaManager& lua, std::string_view table,
                                        std::string_view name) { lua.CallTableFunction(table, name); })
        .Method("StepGC", &LuaManager::StepGC)
        .Method("GC", &LuaManager::GC);

}  // namespace
}  // namespace lantern
