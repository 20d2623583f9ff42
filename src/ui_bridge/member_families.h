// The members that one property or operation gives: itself, and its family if it is a vector, rotation or
// colour.
#pragma once

#include "ui_bridge/bridge_members.h"

namespace lantern {

// The functions must outlive the program's Lua states.
void AddGetters(BridgeMembers& members, const std::string& name, const Function& getter);
void AddSetters(BridgeMembers& members, const std::string& name, const Function& getter,
                const Function& setter);
void AddOperation(BridgeMembers& members, const std::string& name, const Function& operation);
void AddStatic(BridgeMembers& members, const Function& function);

}  // namespace lantern
