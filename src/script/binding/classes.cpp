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

// A class whose functions are described when a state first needs them.
struct Deferred {
  const Kind* kind;
  std::function<void()> describe;
  bool isDescribed = false;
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

// What scripts see of a kind, described first where it was left for later. That is tried once: a class whose
// description failed stays without the functions that it lacked.
const Members& DescribedMembers(const Kind& kind) {
  Deferred* deferred = DeferredOf(kind);
  if (deferred && !std::exchange(deferred->isDescribed, true)) deferred->describe();
  return Members::Of(kind);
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

// A class table starts empty in every state, with the metatable below, and fills itself when a script first
// reaches into it: a read or a write through the metatable, and a walk through base.lua's `pairs`, which
// reads from it first. So a state pays only for the classes that it uses, and a process describes a deferred
// class only when a state first uses it. base.lua's UnfilledClasses holds each such table with the boxed
// address of its kind.
//
// Fills the table at index 1 unless it is not, or no longer, an unfilled class table; the stack stays as it
// was.
bool FillClass(lua_State* L) {
  const StackGuard guard(L);
  PushFromBase(L, "UnfilledClasses");
  const int unfilled = lua_gettop(L);
  lua_pushvalue(L, 1);
  lua_rawget(L, unfilled);
  if (lua_isnil(L, -1)) return false;
  const Kind& kind = *static_cast<const Kind*>(BoxedAddressAt(L, -1));
  const Members& members = DescribedMembers(kind);
  // A name that a script set first keeps its value, as does a class nested in this one.
  for (const Entry& entry : members.entries) {
    PushText(L, entry.name);
    lua_rawget(L, 1);
    const bool isTaken = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (isTaken) continue;
    PushText(L, entry.name);
    PushEntry(L, entry);
    lua_rawset(L, 1);
  }
  lua_pushvalue(L, 1);
  if (members.ofClass.getters.IsEmpty()) {
    lua_pushnil(L);
    lua_setmetatable(L, -2);
  } else {
    SetStaticAccessors(L, kind, members.ofClass);
  }
  lua_pushvalue(L, 1);
  lua_pushnil(L);
  lua_rawset(L, unfilled);
  return true;
}

// Both are reachable through the metatable, and so may be called with anything.
int FillClassOnRead(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 2);
  if (FillClass(L)) {
    lua_gettable(L, 1);
  } else {
    lua_rawget(L, 1);
  }
  return 1;
}

int FillClassOnWrite(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 3);
  if (FillClass(L)) {
    lua_settable(L, 1);
  } else {
    lua_rawset(L, 1);
  }
  return 0;
}

// Leaves the metatable of unfilled class tables and base.lua's UnfilledClasses on the stack, in that order.
void PrepareUnfilledClasses(lua_State* L) {
  lua_createtable(L, 0, 2);
  lua_pushcfunction(L, &Protected<&FillClassOnRead>);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, &Protected<&FillClassOnWrite>);
  lua_setfield(L, -2, "__newindex");
  PushFromBase(L, "UnfilledClasses");
}

void PushUnfilledClass(lua_State* L, const Kind& kind, int metatable, int unfilled) {
  lua_createtable(L, 0, 0);
  lua_pushvalue(L, metatable);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  PushBoxedAddress(L, &kind);
  lua_rawset(L, unfilled);
}

// Where a new state puts a class, worked out once.
struct ClassExport {
  const Kind* kind;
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
    ClassExport& exported = exports.emplace_back(ClassExport{kind, {}});
    for (std::string_view rest = kind->scriptNamespace; !rest.empty();) {
      const size_t dot = std::min(rest.find('.'), rest.size());
      if (dot > 0) exported.namespaceParts.push_back(rest.substr(0, dot));
      rest.remove_prefix(std::min(dot + 1, rest.size()));
    }
  }
  return exports;
}

// Puts the class table on top into its namespace, taking in the classes nested in it that came first. It
// reads and writes raw, so that no class table that it passes fills itself.
void Install(lua_State* L, const ClassExport& exported) {
  const int functions = lua_gettop(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  const auto takeField = [&](std::string_view name) {
    PushText(L, name);
    lua_rawget(L, -2);
    if (!lua_istable(L, -1) && !lua_isnil(L, -1))
      luaL_error(L, "%s is taken by a %s", std::string(name).c_str(), luaL_typename(L, -1));
  };
  for (const std::string_view part : exported.namespaceParts) {
    takeField(part);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      PushText(L, part);
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    lua_remove(L, -2);
  }
  takeField(exported.kind->name);
  if (lua_istable(L, -1)) {
    for (lua_pushnil(L); lua_next(L, -2) != 0;) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, functions);
    }
  }
  lua_pop(L, 1);
  PushText(L, exported.kind->name);
  lua_pushvalue(L, functions);
  lua_rawset(L, -3);
  lua_settop(L, functions - 1);
}

struct Exporting {
  std::span<const ClassExport> exports;
  const Kind* current = nullptr;
};

// Runs protected: a script cannot be in the way yet, but memory may run out.
int ExportAll(lua_State* L) {
  auto& exporting = *static_cast<Exporting*>(lua_touserdata(L, 1));
  PrepareUnfilledClasses(L);
  const int metatable = 2, unfilled = 3;
  for (const ClassExport& exported : exporting.exports) {
    exporting.current = exported.kind;
    PushUnfilledClass(L, *exported.kind, metatable, unfilled);
    Install(L, exported);
  }
  return 0;
}

}  // namespace

RawFunction::RawFunction(const Kind& kind, const char* name, lua_CFunction body) {
  rawFunctions.push_back({&kind, name, body});
}

ClassSource::ClassSource(void (*registerKinds)()) { pendingSources.push_back(registerKinds); }

void DescribeFunctionsLater(const Kind& kind, std::function<void()> describe) {
  DeferredClasses().insert_or_assign(&kind, Deferred{&kind, std::move(describe)});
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
