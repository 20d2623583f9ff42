#include "ui_bridge/bridge_members.h"

#include <algorithm>
#include <deque>

#include "engine/base/scope_exit.h"
#include "engine/reflect/make_function.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

using Form = ElementAddress::Form;

struct Entry {
  BridgeMember member;
  const Kind* kind;
  // The view, two texts and the member's own. The forms with one text have a list of their own.
  std::vector<const Type*> byOrigin, byNameOrPath;
};

// Descriptions only point at their names and lists, which stay here for the life of the program.
struct Storage {
  std::deque<Kind> classes;
  std::deque<std::string> names;
  std::deque<Entry> entries;
};

Storage& GetStorage() {
  static Storage storage;
  return storage;
}

Value ZeroOf(const Type& type) {
  switch (type.shape) {
    case Shape::Bool: return Value::Bool(false);
    case Shape::Number:
    case Shape::Integer:
    case Shape::Enum: return Value::Number(0);
    case Shape::Instance: {
      if (type.shared || !type.kind->copy) return {};
      const Value record = type.kind->create();
      for (const Property* field : type.kind->AllProperties()) {
        if (field->stored) field->Set(record, ZeroOf(field->GetType()));
      }
      return record;
    }
    default: return FloatCount(type.shape) ? Value::Vector(type.shape, {}) : Value();
  }
}

Value MissOf(const Type& type) {
  return type.shape == Shape::Enum || &type == &kAxisType ? Value::Number(-1) : ZeroOf(type);
}

template <Form kForm>
Value CallAddressed(const Function& function, const Value* arguments) {
  const Entry& entry = *detail::TargetOf<const Entry*>(function);
  const ViewScript& view = Unpack<ViewScript>(arguments[0]);
  const std::string_view first = arguments[1].GetText();
  const ElementAddress address = kForm == Form::Name ? ElementAddress::ByName(first)
                                 : kForm == Form::Path
                                     ? ElementAddress::ByPath(first)
                                     : ElementAddress::ByOrgin(first, arguments[2].GetText());
  const Value component = Value::Of(view.Find(*entry.kind, address));
  if (component.IsNil()) return MissOf(*entry.member.result);
  return entry.member.access(entry.member, component, arguments + (kForm == Form::Origin ? 3 : 2));
}

// Whether the arguments can all come the direct way, as a DirectArgument each.
constexpr size_t kMaxDirect = 8;

bool TakesDirectly(std::span<const Type* const> parameters) {
  return parameters.size() <= kMaxDirect && std::ranges::all_of(parameters, [](const Type* type) {
           switch (type->shape) {
             case Shape::Bool:
             case Shape::Number:
             case Shape::Integer:
             case Shape::Enum:
             case Shape::Text: return true;
             case Shape::Object:
             case Shape::Instance: return !type->shared;
             default: return false;
           }
         });
}

// What the general way would have read.
Value ValueOf(const Type& type, const DirectArgument& argument) {
  switch (type.shape) {
    case Shape::Bool: return Value::Bool(argument.flag);
    case Shape::Text: return Value::BorrowedText(argument.text);
    case Shape::Object:
    case Shape::Instance: return argument.instance->Borrow();
    default: return Value::Number(argument.number);
  }
}

// The way in for simple arguments, which skips choosing and converting but gives what `invoke` gives.
template <Value (*kInvoke)(const Function&, const Value*)>
bool CallDirectly(const Function& function, DirectReader read, void* caller, Value& result) {
  std::array<DirectArgument, kMaxDirect> direct;
  if (!read(caller, function.parameters, direct.data())) return false;
  // Only as many values as there are arguments are made.
  union Values {
    Values() {}
    ~Values() {}
    Value at[kMaxDirect];
  } arguments;
  const size_t count = function.parameters.size();
  for (size_t i = 0; i < count; ++i)
    new (&arguments.at[i]) Value(ValueOf(*function.parameters[i], direct[i]));
  const ScopeExit destroy([&] { std::destroy_n(arguments.at, count); });
  result = kInvoke(function, arguments.at);
  return true;
}

Value CallUnaddressed(const Function& function, const Value* arguments) {
  const BridgeMember& member = detail::TargetOf<const Entry*>(function)->member;
  return member.access(member, {}, arguments);
}

Function MakeEntryPoint(const Entry& entry, std::string_view name, std::string_view suffix,
                        std::span<const Type* const> parameters,
                        Value (*invoke)(const Function&, const Value*)) {
  std::string& fullName = GetStorage().names.emplace_back();
  fullName.reserve(name.size() + suffix.size());
  fullName.append(name).append(suffix);
  Function function{fullName, entry.member.result, parameters, entry.member.defaults, invoke};
  detail::SetTarget(function, &entry);
  return function;
}

template <Value (*kInvoke)(const Function&, const Value*)>
Function MakeEntryPoint(const Entry& entry, std::string_view name, std::string_view suffix,
                        std::span<const Type* const> parameters) {
  Function function = MakeEntryPoint(entry, name, suffix, parameters, kInvoke);
  if (TakesDirectly(parameters)) function.direct = &CallDirectly<kInvoke>;
  return function;
}

}  // namespace

BridgeMembers::BridgeMembers(const Kind& componentKind, std::string className)
    : _componentKind(componentKind), _class(GetStorage().classes.emplace_back()) {
  _class.Register(GetStorage().names.emplace_back(std::move(className)), nullptr);
  _class.exported = true;
}

void BridgeMembers::AddAddressed(std::string_view name, BridgeMember member) {
  Entry& entry = GetStorage().entries.emplace_back(Entry{std::move(member), &_componentKind});
  const Type* text = &TypeOf<std::string_view>();
  entry.byNameOrPath = entry.member.parameters;
  entry.byNameOrPath.insert(entry.byNameOrPath.begin(), {&TypeOf<ViewScript>(), text});
  entry.byOrigin = entry.byNameOrPath;
  entry.byOrigin.insert(entry.byOrigin.begin() + 1, text);

  AddPlain(MakeEntryPoint<&CallAddressed<Form::Name>>(entry, name, "_ByName", entry.byNameOrPath));
  AddPlain(MakeEntryPoint<&CallAddressed<Form::Path>>(entry, name, "_ByPath", entry.byNameOrPath));
  AddPlain(MakeEntryPoint<&CallAddressed<Form::Origin>>(entry, name, "_ByOrgin", entry.byOrigin));
}

void BridgeMembers::AddUnaddressed(std::string_view name, BridgeMember member) {
  const Entry& entry = GetStorage().entries.emplace_back(Entry{std::move(member)});
  AddPlain(MakeEntryPoint<&CallUnaddressed>(entry, name, "", entry.member.parameters));
}

}  // namespace lantern
