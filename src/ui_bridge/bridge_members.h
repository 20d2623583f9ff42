// The script class of one bridge, and the one place where a member gets its three addressing forms.
#pragma once

#include <string_view>
#include <vector>

#include "engine/reflect/kind.h"

namespace lantern {

// What a bridge function does once its component is found.
struct BridgeMember {
  // `arguments` are the script's own, after the address.
  using Access = Value (*)(const BridgeMember& member, const Value& component, const Value* arguments);
  // What the access does where it is one of the plain four, which a call by name may take without values.
  enum class Plain : uint8_t { None, Get, GetAxis, Set, SetAxis };

  Access access;
  Plain plain = Plain::None;
  const Function* function = nullptr;  // the getter or operation behind it
  const Function* setter = nullptr;
  int axis = 0;

  const Type* result;
  std::vector<const Type*> parameters;
  std::vector<Value> defaults;
};

class BridgeMembers {
 public:
  // An exported script class, without functions yet.
  static Kind& MakeClass(std::string_view name);

  // For the functions of `scriptClass`.
  BridgeMembers(const Kind& componentKind, Kind& scriptClass);
  BridgeMembers(const BridgeMembers&) = delete;
  // Gives the class what was added.
  void Publish();

  // As `name` + "_ByName", "_ByPath" and "_ByOrgin".
  void AddAddressed(std::string_view name, BridgeMember member);
  // Takes no view, and so never misses.
  void AddUnaddressed(std::string_view name, BridgeMember member);
  void AddPlain(Function function);

 private:
  const Kind* _componentKind = nullptr;
  Kind* _class = nullptr;
  std::vector<Function> _functions;
};

// The result type of a member that gives one axis or channel, which misses as -1.
inline constexpr Type kAxisType{Shape::Number};

}  // namespace lantern
