#include "script/binding/classes.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "script/binding/overloads.h"
#include "script/binding/property_writes.h"
#include "script/binding/registry.h"
#include "script/binding/stack_slots.h"

namespace lantern::lua {
namespace {

struct RawEntry {
  const Kind* kind;
  const char* name;
  lua_CFunction body;
};

// A function of a class table: a described one or a raw one.
struct Entry {
  std::string_view name;
  const Overloads* overloads;
  const RawEntry* raw;
};

constinit std::vector<RawEntry> rawFunctions;
constinit std::vector<void (*)()> pendingSources;

// Functions grouped by name.
class FunctionTable {
 public:
  void Reserve(size_t count) { _functions.reserve(count); }
  void Add(const Function& function) { _functions.push_back(&function); }

  // Lists that were added one after the other and share a name become one function.
  void Group(const Kind& owner) {
    size_t count = 0;
    for (size_t i = 0; i < _functions.size(); ++i)
      count += i == 0 || _functions[i]->name != _functions[i - 1]->name;
    _groups.reserve(count);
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
  std::span<const Overloads> Groups() const { return _groups; }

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
    size_t count = 0;
    for (const Kind* each = &kind; each; each = each->base) count += each->functions.size();
    functions.Reserve(count);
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
    ListEntries(kind);
  }
  Members(const Members&) = delete;

  FunctionTable functions;
  Accessors ofInstance, ofClass;
  // What a table of the kind's functions holds, each name once.
  std::vector<Entry> entries;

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

  // The described functions have a name each, since Collect leaves out what a later kind redeclares. Of a
  // raw one and another of its name, the raw one stays, and the raw ones are few.
  void ListEntries(const Kind& kind) {
    entries.reserve(functions.Groups().size());
    for (const Overloads& overloads : functions.Groups())
      entries.push_back({overloads.GetName(), &overloads, nullptr});
    for (const RawEntry& raw : rawFunctions) {
      if (!kind.IsA(*raw.kind)) continue;
      const Entry entry{raw.name, nullptr, &raw};
      const auto named = std::ranges::find(entries, entry.name, &Entry::name);
      if (named != entries.end()) {
        *named = entry;
      } else {
        entries.push_back(entry);
      }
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
  return Protect(L, static_cast<const RawEntry*>(slots::FirstUpvalue(L))->body);
}

void PushEntry(lua_State* L, const Entry& entry) {
  if (entry.overloads) {
    PushFunction(L, *entry.overloads);
  } else {
    slots::PushAddressUpvalue(L, entry.raw);
    lua_pushcclosure(L, &CallRaw, 1);
  }
}

void PushFunctions(lua_State* L, const Members& members) {
  lua_createtable(L, 0, static_cast<int>(members.entries.size()));
  for (const Entry& entry : members.entries) {
    PushText(L, entry.name);
    PushEntry(L, entry);
    lua_rawset(L, -3);
  }
}

// A class whose functions are described when a state first needs them. Until then its class table holds a
// stand-in for each name, which finds its function when it is called.
struct LazyFunction {
  const Entry* entry = nullptr;  // once described
};

struct Deferred {
  const Kind* kind;
  std::function<void()> describe;
  // Sorted, each once, and a function for each.
  std::vector<std::string_view> names;
  std::vector<LazyFunction> functions;
  bool isDescribed = false;

  const LazyFunction& Named(std::string_view name) const {
    const auto found = std::ranges::lower_bound(names, name);
    if (found == names.end() || *found != name) throw Error("{} has no function {}", kind->name, name);
    return functions[found - names.begin()];
  }
};

std::unordered_map<const Kind*, Deferred>& DeferredClasses() {
  static std::unordered_map<const Kind*, Deferred> deferred;
  return deferred;
}

Deferred* DeferredOf(const Kind& kind) {
  auto& deferred = DeferredClasses();
  const auto found = deferred.find(&kind);
  return found == deferred.end() ? nullptr : &found->second;
}

// What scripts see of a kind, described first where it was left for later. That is tried once: a stand-in
// whose function is then missing stays an error.
const Members& DescribedMembers(const Kind& kind) {
  Deferred* deferred = DeferredOf(kind);
  if (!deferred || std::exchange(deferred->isDescribed, true)) return Members::Of(kind);
  deferred->describe();
  const Members& members = Members::Of(kind);
  const auto& entries = members.entries;
  for (size_t i = 0; i < deferred->names.size(); ++i) {
    const std::string_view name = deferred->names[i];
    auto found = std::ranges::lower_bound(entries, name, {}, &Entry::name);
    if (found == entries.end() || found->name != name) found = std::ranges::find(entries, name, &Entry::name);
    if (found != entries.end()) deferred->functions[i].entry = &*found;
  }
  // Then the states made until now would lack some.
  if (entries.size() != deferred->names.size())
    throw Error("{} has {} functions, not the {} that its names gave", kind.name, entries.size(),
                deferred->names.size());
  return members;
}

// A stand-in's upvalues are the boxed address of its class's Deferred, which all of them share, the class
// table and its name. Its first call puts the address of its LazyFunction in place of the first and false in
// place of the name, so that one that a script keeps looks its function up once.
int CallLazily(lua_State* L);

bool IsStandIn(lua_State* L, int index) { return lua_tocfunction(L, index) == &Protected<&CallLazily>; }

const LazyFunction& FunctionOfStandIn(lua_State* L, int index, const Deferred& owner) {
  index = AbsoluteIndex(L, index);
  lua_getupvalue(L, index, 3);
  lua_getupvalue(L, index, 1);
  const LazyFunction* function = lua_type(L, -2) == LUA_TSTRING
                                     ? &owner.Named(lua_tostring(L, -2))
                                     : static_cast<const LazyFunction*>(BoxedAddressAt(L, -1));
  lua_pop(L, 2);
  return *function;
}

// Puts the described functions into the class table at the index in place of the stand-ins that it still
// holds, so that a script that looks a function up from now on calls it directly.
void ReplaceStandIns(lua_State* L, int table, const Deferred& owner) {
  table = AbsoluteIndex(L, table);
  for (lua_pushnil(L); lua_next(L, table) != 0; lua_pop(L, 1)) {
    if (!IsStandIn(L, -1)) continue;
    lua_getupvalue(L, -1, 2);
    const bool isOwn = lua_rawequal(L, -1, table);
    lua_pop(L, 1);
    if (!isOwn) continue;
    const LazyFunction& function = FunctionOfStandIn(L, -1, owner);
    if (!function.entry) continue;
    lua_pushvalue(L, -2);
    PushEntry(L, *function.entry);
    lua_rawset(L, table);
  }
}

int CallLazily(lua_State* L) {
  if (lua_type(L, lua_upvalueindex(3)) == LUA_TSTRING) {
    const auto& owner = *static_cast<const Deferred*>(BoxedAddressAt(L, lua_upvalueindex(1)));
    DescribedMembers(*owner.kind);
    const LazyFunction& function = owner.Named(lua_tostring(L, lua_upvalueindex(3)));
    if (!function.entry)
      throw Error("{} has no function {}", owner.kind->name, lua_tostring(L, lua_upvalueindex(3)));
    // Unless this state's table holds the functions already.
    lua_pushvalue(L, lua_upvalueindex(3));
    lua_rawget(L, lua_upvalueindex(2));
    if (IsStandIn(L, -1)) ReplaceStandIns(L, lua_upvalueindex(2), owner);
    lua_pop(L, 1);
    slots::PushAddressUpvalue(L, &function);
    lua_replace(L, lua_upvalueindex(1));
    lua_pushboolean(L, false);
    lua_replace(L, lua_upvalueindex(3));
  }
  const Entry& entry = *static_cast<const LazyFunction*>(slots::FirstUpvalue(L))->entry;
  if (entry.overloads) return CallOverloads(L, *entry.overloads);
  ++LuaCounters::LCallCount;
  return entry.raw->body(L);
}

void PushStandIns(lua_State* L, const Deferred& deferred) {
  lua_createtable(L, 0, static_cast<int>(deferred.names.size()));
  const int table = lua_gettop(L);
  slots::PushAddressUpvalue(L, &deferred);
  for (const std::string_view name : deferred.names) {
    PushText(L, name);
    lua_pushvalue(L, table + 1);
    lua_pushvalue(L, table);
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, &Protected<&CallLazily>, 3);
    lua_rawset(L, table);
  }
  lua_pop(L, 1);
}

// What a new state does for one class, worked out once.
struct ClassExport {
  const Kind* kind;
  const Members* members;  // null while the kind's functions are left for later
  Deferred* deferred;
  std::vector<std::string_view> namespaceParts;
};

// Made again only when kinds have been described since.
std::span<const ClassExport> ClassExports() {
  static std::vector<ClassExport> exports;
  static size_t kindCount = 0;
  if (kindCount == Kind::All().size()) return exports;
  kindCount = Kind::All().size();
  exports.clear();
  for (const Kind* kind : Kind::All()) {
    if (!kind->exported) continue;
    Deferred* deferred = DeferredOf(*kind);
    const Members* members = deferred && !deferred->isDescribed ? nullptr : &Members::Of(*kind);
    ClassExport& exported = exports.emplace_back(ClassExport{kind, members, deferred, {}});
    for (std::string_view rest = kind->scriptNamespace; !rest.empty();) {
      const size_t dot = std::min(rest.find('.'), rest.size());
      if (dot > 0) exported.namespaceParts.push_back(rest.substr(0, dot));
      rest.remove_prefix(std::min(dot + 1, rest.size()));
    }
  }
  return exports;
}

// Static variables go through the class table's metatable, which base.lua makes so that it can be compiled.
void SetStaticAccessors(lua_State* L, const Kind& kind, const Accessors& statics) {
  PushFromBase(L, "ClassMetatable");
  PushText(L, kind.name);
  statics.getters.Push(L);
  statics.setters.Push(L);
  lua_call(L, 3, 1);
  lua_setmetatable(L, -2);
}

// Puts the class table on top into its namespace, taking in the classes nested in it that came first.
void Install(lua_State* L, const ClassExport& exported) {
  const int functions = lua_gettop(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  for (const std::string_view part : exported.namespaceParts) {
    PushText(L, part);
    lua_gettable(L, -2);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      PushText(L, part);
      lua_pushvalue(L, -2);
      lua_settable(L, -4);
    }
    lua_remove(L, -2);
  }
  PushText(L, exported.kind->name);
  lua_gettable(L, -2);
  if (lua_istable(L, -1)) {
    for (lua_pushnil(L); lua_next(L, -2) != 0;) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, functions);
    }
  } else if (!lua_isnil(L, -1)) {
    luaL_error(L, "its name is taken by a %s", luaL_typename(L, -1));
  }
  lua_pop(L, 1);
  PushText(L, exported.kind->name);
  lua_pushvalue(L, functions);
  lua_settable(L, -3);
  lua_settop(L, functions - 1);
}

struct Exporting {
  std::span<const ClassExport> exports;
  const Kind* current = nullptr;
};

// Runs protected: a script cannot be in the way yet, but memory may run out.
int ExportAll(lua_State* L) {
  auto& exporting = *static_cast<Exporting*>(lua_touserdata(L, 1));
  for (const ClassExport& exported : exporting.exports) {
    exporting.current = exported.kind;
    const Members* members = exported.members;
    if (!members && exported.deferred->isDescribed) members = &Members::Of(*exported.kind);
    if (members) {
      PushFunctions(L, *members);
      if (!members->ofClass.getters.IsEmpty()) SetStaticAccessors(L, *exported.kind, members->ofClass);
    } else {
      PushStandIns(L, *exported.deferred);
    }
    Install(L, exported);
  }
  return 0;
}

}  // namespace

RawFunction::RawFunction(const Kind& kind, const char* name, lua_CFunction body) {
  rawFunctions.push_back({&kind, name, body});
}

ClassSource::ClassSource(void (*registerKinds)()) { pendingSources.push_back(registerKinds); }

void DescribeFunctionsLater(const Kind& kind, std::vector<std::string_view> names,
                            std::function<void()> describe) {
  std::ranges::sort(names);
  names.erase(std::unique(names.begin(), names.end()), names.end());
  Deferred& deferred = DeferredClasses().try_emplace(&kind).first->second;
  deferred.kind = &kind;
  deferred.describe = std::move(describe);
  deferred.functions.assign(names.size(), LazyFunction{});
  deferred.names = std::move(names);
}

void OpenClasses(lua_State* L) {
  for (const auto registerKinds : std::exchange(pendingSources, {})) registerKinds();
  Exporting exporting{ClassExports()};
  if (lua_cpcall(L, &ExportAll, &exporting) != 0) {
    const std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "unknown Lua error";
    lua_pop(L, 1);
    throw Error("cannot export {}: {}", exporting.current ? exporting.current->name : "the classes", message);
  }
}

// Hands a kind's members to base.lua, which builds the reads in Lua, where they can be compiled. A write goes
// to the host at once, since a Lua function before the setter would cost as much as the call itself.
void PushInstanceMetatable(lua_State* L, const Kind& kind) {
  const Members& members = DescribedMembers(kind);
  PushFromBase(L, "InstanceMetatable");
  PushFunctions(L, members);
  members.ofInstance.getters.Push(L);
  lua_pushvalue(L, -1);
  PushPropertyWrites(L, kind, members.ofInstance.setters.Groups());
  if (lua_pcall(L, 3, 1, 0) != 0) throw Error("cannot export {}: {}", kind.name, lua_tostring(L, -1));
}

}  // namespace lantern::lua
