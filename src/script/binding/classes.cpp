#include "script/binding/classes.h"

#include <algorithm>
#include <unordered_map>

#include "script/binding/overloads.h"
#include "script/binding/registry.h"

namespace lantern::lua {
namespace {

struct RawEntry {
  const Kind* kind;
  const char* name;
  lua_CFunction body;
};

constinit std::vector<RawEntry> rawFunctions;
constinit std::vector<void (*)()> pendingSources;

// Functions grouped by name.
class FunctionTable {
 public:
  void Add(const Function& function) { _functions.push_back(&function); }

  // Lists that were added one after the other and share a name become one function.
  void Group(const Kind& owner) {
    for (auto first = _functions.begin(); first != _functions.end();) {
      const auto last =
          std::find_if(first, _functions.end(), [&](auto* next) { return next->name != (*first)->name; });
      _groups.emplace_back(owner, std::span(first, last));
      first = last;
    }
  }

  // Of two functions of one name, the later stays.
  void Push(lua_State* L) const {
    lua_createtable(L, 0, static_cast<int>(_groups.size()));
    for (const Overloads& overloads : _groups) {
      PushText(L, overloads.GetName());
      PushFunction(L, overloads);
      lua_rawset(L, -3);
    }
  }

  bool IsEmpty() const { return _functions.empty(); }

  size_t NamesSize() const {
    size_t size = 0;
    for (const Overloads& overloads : _groups) size += overloads.name.size();
    return size;
  }
  // Points the names into `names`, which must have room for them.
  void MoveNames(std::string& names) {
    for (Overloads& overloads : _groups) {
      const size_t at = names.size();
      names.append(overloads.name);
      overloads.name = std::string_view(names).substr(at, overloads.name.size());
    }
  }

 private:
  std::vector<const Function*> _functions;
  std::vector<Overloads> _groups;
};

struct Accessors {
  FunctionTable getters, setters;
};

// What scripts see of a kind. It is worked out once and serves every state.
class Members {
 public:
  static const Members& Of(const Kind& kind) {
    static std::unordered_map<const Kind*, Members> known;
    return known.try_emplace(&kind, kind).first->second;
  }

  explicit Members(const Kind& kind) {
    Collect(kind, kind);
    const auto tables = {&functions, &ofInstance.getters, &ofInstance.setters, &ofClass.getters,
                         &ofClass.setters};
    size_t size = 0;
    for (FunctionTable* table : tables) {
      table->Group(kind);
      size += table->NamesSize();
    }
    // A new state reads every name, which would otherwise lie wherever its function was described.
    _names.reserve(size);
    for (FunctionTable* table : tables) table->MoveNames(_names);
  }
  Members(const Members&) = delete;

  FunctionTable functions;
  Accessors ofInstance, ofClass;

 private:
  std::string _names;

  void Collect(const Kind& kind, const Kind& mostDerived) {
    if (kind.base) Collect(*kind.base, mostDerived);
    if (kind.opaque) return;

    std::vector<const Function*> sorted;
    for (const Function& function : kind.functions) {
      const bool isInheritedConstructor = function.name == "New" && &kind != &mostDerived;
      if (!isInheritedConstructor && !IsRedeclared(function.name, kind, mostDerived))
        sorted.push_back(&function);
    }
    std::ranges::stable_sort(sorted, {}, &Function::name);
    for (const Function* function : sorted) functions.Add(*function);

    for (const Property& property : kind.properties) {
      const bool isRedeclared = !mostDerived.opaque && mostDerived.FindProperty(property.name) != &property;
      if (isRedeclared && !property.isStatic) continue;
      Accessors& accessors = property.isStatic ? ofClass : ofInstance;
      accessors.getters.Add(property.getter);
      if (property.setter) accessors.setters.Add(property.setter);
    }
  }

  static bool IsRedeclared(std::string_view name, const Kind& base, const Kind& mostDerived) {
    for (const Kind* kind = &mostDerived; kind != &base; kind = kind->base) {
      if (!kind->opaque && std::ranges::count(kind->functions, name, &Function::name)) return true;
    }
    return false;
  }
};

int CallRaw(lua_State* L) {
  ++LuaCounters::LCallCount;
  return Protect(L, static_cast<const RawEntry*>(lua_touserdata(L, lua_upvalueindex(1)))->body);
}

void PushFunctions(lua_State* L, const Kind& kind) {
  Members::Of(kind).functions.Push(L);
  for (const RawEntry& entry : rawFunctions) {
    if (!kind.IsA(*entry.kind)) continue;
    PushAddress(L, &entry);
    lua_pushcclosure(L, &CallRaw, 1);
    lua_setfield(L, -2, entry.name);
  }
}

// Hands a kind's members to a function of base.lua, which builds the lookups in Lua, where they can be
// compiled.
void Assemble(lua_State* L, std::string_view assembler, const Kind& kind, const Accessors& accessors) {
  PushFromBase(L, assembler);
  PushText(L, kind.name);
  PushFunctions(L, kind);
  accessors.getters.Push(L);
  accessors.setters.Push(L);
  PushText(L, kind.scriptNamespace);
  if (lua_pcall(L, 5, 1, 0) != 0) throw Error("cannot export {}: {}", kind.name, lua_tostring(L, -1));
}

}  // namespace

RawFunction::RawFunction(const Kind& kind, const char* name, lua_CFunction body) {
  rawFunctions.push_back({&kind, name, body});
}

ClassSource::ClassSource(void (*registerKinds)()) { pendingSources.push_back(registerKinds); }

void OpenClasses(lua_State* L) {
  for (const auto registerKinds : std::exchange(pendingSources, {})) registerKinds();
  for (const Kind* kind : Kind::All()) {
    if (!kind->exported) continue;
    Assemble(L, "ExportClass", *kind, Members::Of(*kind).ofClass);
    lua_pop(L, 1);
  }
}

void PushInstanceMetatable(lua_State* L, const Kind& kind) {
  Assemble(L, "InstanceMetatable", kind, Members::Of(kind).ofInstance);
}

}  // namespace lantern::lua
