/*
 * Keeps the registry of described classes and searches it and the members of a kind. Describe
 * registers a kind, after which it can be found by name or by type; member searches take the base
 * pointers into account, and the derived kind wins.
 */
#include "engine/reflect/kind.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>

namespace lantern {
namespace {

struct Registry {
  std::vector<const Kind*> all;
  std::unordered_map<std::string_view, const Kind*> byName;
  std::unordered_map<std::type_index, const Kind*> byType;
};

// Built on first use, because kinds register during static initialization, whose order across
// source files is not fixed.
Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

template <class Map, class Key>
const Kind* Lookup(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

const Kind* Kind::Find(std::string_view name) { return Lookup(GetRegistry().byName, name); }

const Kind* Kind::Find(const std::type_info& type) { return Lookup(GetRegistry().byType, type); }

std::span<const Kind* const> Kind::All() { return GetRegistry().all; }

void Kind::Register(std::string_view kindName, const std::type_info* type) {
  Registry& registry = GetRegistry();
  // Repeating a kind's own name does nothing; a second name for it, or a name that another kind
  // holds, aborts.
  if (name == kindName) return;
  if (!name.empty() || !registry.byName.emplace(kindName, this).second) {
    fmt::print(stderr, "the kind {} is described twice\n", kindName);
    std::abort();
  }
  name = kindName;
  registry.all.push_back(this);
  if (type) registry.byType.emplace(*type, this);
}

std::span<const Property* const> Kind::AllProperties() const {
  // Built on the first call and kept. It holds pointers into properties, so no property may be
  // added after that.
  if (_allProperties.empty()) {
    if (base) _allProperties.assign(base->AllProperties().begin(), base->AllProperties().end());
    for (const Property& property : properties) {
      // With a and b in the base and a redeclared here, the result is b, a.
      std::erase_if(_allProperties,
                    [&](const Property* inherited) { return inherited->name == property.name; });
      _allProperties.push_back(&property);
    }
  }
  return _allProperties;
}

const Property* Kind::FindProperty(std::string_view propertyName) const {
  const auto all = AllProperties();
  const auto found = std::ranges::find(all, propertyName, &Property::name);
  return found == all.end() ? nullptr : *found;
}

std::vector<const Function*> Kind::FindFunctions(std::string_view functionName) const {
  std::vector<const Function*> found;
  // Stops at the first kind with a match, so one overload here hides all of the base's.
  for (const Kind* kind = this; kind && found.empty(); kind = kind->base) {
    for (const Function& function : kind->functions) {
      if (function.name == functionName) found.push_back(&function);
    }
  }
  return found;
}

const Function* Kind::FindMessage(std::string_view messageName) const {
  const auto found = std::ranges::find(messages, messageName, &Function::name);
  if (found != messages.end()) return &*found;
  return base ? base->FindMessage(messageName) : nullptr;
}

}  // namespace lantern
