// Passes the application's events on to the scripts.
#pragma once

#include "core/lua_manager.h"
#include "core/services.h"

namespace lantern {

// Calls a global function, unless there is no Lua host at the moment. What the script raises reaches the
// caller.
void RelayToScripts(std::string_view function, const auto&... arguments) {
  if (const auto lua = Services::luaManager) lua->CallGlobalFunction(function, arguments...);
}

}  // namespace lantern
