/*
 * Turns the members that bridge classes declare into Lua helper classes. Declare and Note only
 * collect; the class source later calls Defer on each bridge, which makes its Lua class and
 * postpones Build. Build resolves the collected words against the reflected kind and publishes the
 * result, so a misspelt word throws only then.
 */
#include "ui_bridge/bridge.h"

#include <cctype>
#include <list>

#include "script/lua_stack.h"
#include "ui_bridge/member_families.h"

namespace lantern {
namespace {

// What `New` gives. It carries nothing, and no member needs one.
struct BridgeInstance {};
const Kind& kInstanceKind = Describe<BridgeInstance>("BridgeInstance");

}  // namespace

// A list is used because its elements never move: callers chain on the returned reference, and
// Defer captures the address. The source is registered once, on the first call, and walks the list
// only when it runs.
BridgeClass& BridgeClass::Declare(const Kind& kind, std::string_view word) {
  static std::list<BridgeClass> classes;
  static const lua::ClassSource source([] {
    for (BridgeClass& bridge : classes) bridge.Defer();
  });
  return classes.emplace_back(BridgeClass(kind, word));
}

BridgeClass& BridgeClass::Note(Declaration declaration) {
  _declarations.push_back(std::move(declaration));
  return *this;
}

const Property& BridgeClass::FindProperty(std::string_view word) const {
  std::string name(word);
  name[0] = static_cast<char>(std::tolower(name[0]));
  const lantern::Property* property = _kind.FindProperty(name);
  // The lower-case form is tried first, so MinWidth finds minWidth, and then the word as written.
  if (!property) property = _kind.FindProperty(word);
  if (!property) throw Error("the bridge of {} names the unknown property {}", _word, word);
  return *property;
}

void BridgeClass::Defer() {
  _scriptClass = &BridgeMembers::MakeClass(fmt::format("ViewScript{}Helper", _word));
  lua::DescribeFunctionsLater(*_scriptClass, [this] { Build(); });
}

void BridgeClass::Build() const {
  BridgeMembers members(_kind, *_scriptClass);
  members.AddPlain(MakeFunction<void>("New", [] { return BridgeInstance(); }));

  for (const auto& [role, word, function, setter] : _declarations) {
    if (role == Role::Static) {
      AddStatic(members, function);
    } else if (role == Role::Operation) {
      // A function given in the declaration wins. Otherwise all overloads found under the word are
      // added with one name, such as Text_IsActive for the class word Text.
      const auto lists = function ? std::vector{&function} : _kind.FindFunctions(word);
      if (lists.empty()) throw Error("the bridge of {} names the unknown operation {}", _word, word);
      for (const Function* list : lists) AddOperation(members, fmt::format("{}_{}", _word, word), *list);
    } else {
      const Function& get = function ? function : FindProperty(word).getter;
      const Function& set = function ? setter : FindProperty(word).setter;
      AddGetters(members, fmt::format("Get{}{}", _word, word), get);
      // A property without a setter stays readable only, and so does one declared as a getter even
      // if its kind can set it.
      if (set && role == Role::Property) AddSetters(members, fmt::format("Set{}{}", _word, word), get, set);
    }
  }
  members.Publish();
}

}  // namespace lantern
