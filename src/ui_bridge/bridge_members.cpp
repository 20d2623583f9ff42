#include "ui_bridge/bridge_members.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <memory>

#include "engine/reflect/make_function.h"
#include "script/binding/plain_calls.h"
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

// What an entry point's function holds: its entry first, and beside it the entry's kind, which a call by name
// needs before anything else of the entry and so reads one record sooner.
struct EntryTarget {
  const Entry* entry;
  const Kind* kind;
};

// Names packed one after another in blocks that are never freed, since there are thousands of them and
// each would otherwise be an allocation of its own.
class NameStore {
 public:
  std::string_view Add(std::string_view first, std::string_view second = {}) {
    const size_t size = first.size() + second.size();
    if (size > _left) {
      const size_t blockSize = std::max(size, kBlockSize);
      _next = _blocks.emplace_back(std::make_unique_for_overwrite<char[]>(blockSize)).get();
      _left = blockSize;
    }
    char* name = _next;
    std::ranges::copy(second, std::ranges::copy(first, name).out);
    _next += size;
    _left -= size;
    return {name, size};
  }

 private:
  static constexpr size_t kBlockSize = 16 * 1024;
  std::vector<std::unique_ptr<char[]>> _blocks;
  char* _next = nullptr;
  size_t _left = 0;
};

// Descriptions only point at their names and lists, which stay here for the life of the program.
struct Storage {
  std::deque<Kind> classes;
  NameStore names;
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

// The texts of the address come first; the member's own arguments follow them.
template <Form kForm>
constexpr size_t kTextCount = kForm == Form::Origin ? 2 : 1;

template <Form kForm>
Value Reach(const Entry& entry, const ViewScript& view, const std::string_view* texts,
            const Value* arguments) {
  Component* found = nullptr;
  if constexpr (kForm == Form::Name) {
    found = view.FindByName(*entry.kind, texts[0]);
  } else {
    found = view.Find(*entry.kind, kForm == Form::Path ? ElementAddress::ByPath(texts[0])
                                                       : ElementAddress::ByOrgin(texts[0], texts[1]));
  }
  const Value component = Value::Of(found);
  if (component.IsNil()) return MissOf(*entry.member.result);
  return entry.member.access(entry.member, component, arguments);
}

template <Form kForm>
Value CallAddressed(const Function& function, const Value* arguments) {
  std::array<std::string_view, kTextCount<kForm>> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = arguments[1 + i].GetText();
  return Reach<kForm>(*detail::TargetOf<const Entry*>(function), Unpack<ViewScript>(arguments[0]),
                      texts.data(), arguments + 1 + texts.size());
}

Value CallUnaddressed(const Function& function, const Value* arguments) {
  const BridgeMember& member = detail::TargetOf<const Entry*>(function)->member;
  return member.access(member, {}, arguments);
}

// The ways in for simple arguments, which skip choosing and converting but give what `invoke` gives.
template <Form kForm>
Value CallAddressedDirectly(const Function& function, const DirectArgument* direct) {
  constexpr size_t kRest = 1 + kTextCount<kForm>;
  std::array<std::string_view, kTextCount<kForm>> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = direct[1 + i].text;
  const lua::CallValues arguments(function.parameters.subspan(kRest), direct + kRest);
  return Reach<kForm>(*detail::TargetOf<const Entry*>(function), Unpack<ViewScript>(*direct[0].instance),
                      texts.data(), arguments.Data());
}

// The floats with one of them replaced, worked out on their two halves of eight bytes, each read as the
// getter wrote it: a read of all sixteen bytes just after two writes of eight waits until both reach the
// cache.
DirectArgument WithAxis(const DirectArgument& whole, unsigned axis, float value) {
  static_assert(std::endian::native == std::endian::little);
  uint64_t low = 0, high = 0;
  std::memcpy(&low, &whole.floats[0], sizeof(low));
  std::memcpy(&high, &whole.floats[2], sizeof(high));
  const unsigned shift = axis % 2 * 32;
  const uint64_t kept = ~(uint64_t{0xffffffff} << shift);
  const uint64_t bits = uint64_t{std::bit_cast<uint32_t>(value)} << shift;
  if (axis < 2) {
    low = (low & kept) | bits;
  } else {
    high = (high & kept) | bits;
  }
  DirectArgument result;
  std::memcpy(&result.floats[0], &low, sizeof(low));
  std::memcpy(&result.floats[2], &high, sizeof(high));
  return result;
}

// The ways by name of the plain members whose values are flags and numbers. Each takes the view, the name and
// the value as the direct way read them, and hands the component that the view's recent hits give straight
// to the accessor, so that the component's handle is looked up once and no value is made. They give what the
// direct way gives for the same arguments. Each reads only the member of an argument that it uses, since the
// reads wrote no more.
enum class NamedWay { GetFlag, GetNumber, GetAxis, SetFlag, SetNumber, SetAxis };

template <NamedWay kWay>
[[gnu::always_inline]] inline int ByNamePlainly(lua_State* L, const Function& function,
                                                const DirectArgument* arguments) {
  constexpr bool kSets = kWay >= NamedWay::SetFlag;
  const auto* view = static_cast<ViewScript*>(arguments[0].instance->GetInstance(KindOf<ViewScript>()));
  if (!view) return -1;

  const auto [entry, kind] = detail::TargetOf<EntryTarget>(function);
  const BridgeMember& member = entry->member;
  Component* component = view->FindByName(*kind, arguments[1].text);
  if (!component) [[unlikely]] {
    if constexpr (kSets) return 0;
    lua::Push(L, MissOf(*member.result));
    return 1;
  }
  if constexpr (kSets) {
    DirectArgument value;
    if constexpr (kWay == NamedWay::SetFlag) {
      value.flag = arguments[2].flag;
    } else if constexpr (kWay == NamedWay::SetNumber) {
      value.number = arguments[2].number;
    } else {
      const DirectArgument whole = member.function->directGet(*member.function, *component);
      value = WithAxis(whole, static_cast<unsigned>(member.axis), static_cast<float>(arguments[2].number));
    }
    member.setter->directSet(*member.setter, *component, value);
    return 0;
  } else {
    const DirectArgument result = member.function->directGet(*member.function, *component);
    if constexpr (kWay == NamedWay::GetFlag) {
      lua::slots::PushFlag(L, result.flag);
    } else if constexpr (kWay == NamedWay::GetAxis) {
      lua::slots::PushNumber(L, result.floats[member.axis]);
    } else {
      lua::slots::PushNumber(L, result.number);
    }
    return 1;
  }
}

// By the direct way's own rule, so that the value comes as the step that the plain way reads.
bool IsFlagOrNumber(const Type& type, bool& isFlag) {
  const std::optional<DirectStep> step = DirectStepOf(type);
  isFlag = step == DirectStep::Flag;
  return isFlag || step == DirectStep::Number;
}

// Each way with the plan of the view, the name and its value: a call of another plan takes the way through
// a pointer.
template <NamedWay kWay, DirectStep... kValue>
constexpr const lua::PlainCalling* kPlainly =
    &lua::kPlainCalling<&ByNamePlainly<kWay>, DirectStep::Instance, DirectStep::Text, kValue...>;

// Every plain access has its way here, for each shape that its value may have.
const lua::PlainCalling* FindByNamePlainly(const Function& function) {
  const BridgeMember& member = detail::TargetOf<const Entry*>(function)->member;
  const bool gets = member.function && member.function->directGet;
  const bool sets = member.setter && member.setter->directSet;
  bool isFlag = false;
  switch (member.plain) {
    case BridgeMember::Plain::Get:
      if (!gets || !IsFlagOrNumber(*member.result, isFlag)) return nullptr;
      return isFlag ? kPlainly<NamedWay::GetFlag> : kPlainly<NamedWay::GetNumber>;
    case BridgeMember::Plain::GetAxis: return gets ? kPlainly<NamedWay::GetAxis> : nullptr;
    case BridgeMember::Plain::Set:
      if (!sets || !IsFlagOrNumber(*member.parameters[0], isFlag)) return nullptr;
      return isFlag ? kPlainly<NamedWay::SetFlag, DirectStep::Flag>
                    : kPlainly<NamedWay::SetNumber, DirectStep::Number>;
    case BridgeMember::Plain::SetAxis:
      return gets && sets ? kPlainly<NamedWay::SetAxis, DirectStep::Number> : nullptr;
    case BridgeMember::Plain::None: return nullptr;
  }
  return nullptr;
}

const lua::PlainWays kByNamePlainly(&CallAddressedDirectly<Form::Name>, &FindByNamePlainly);

Value CallUnaddressedDirectly(const Function& function, const DirectArgument* direct) {
  const lua::CallValues arguments(function.parameters, direct);
  return CallUnaddressed(function, arguments.Data());
}

Function MakeEntryPoint(const Entry& entry, std::string_view name, std::string_view suffix,
                        std::span<const Type* const> parameters,
                        Value (*invoke)(const Function&, const Value*)) {
  Function function{GetStorage().names.Add(name, suffix), entry.member.result, parameters,
                    entry.member.defaults, invoke};
  detail::SetTarget(function, EntryTarget{&entry, entry.kind});
  return function;
}

Function MakeEntryPoint(const Entry& entry, std::string_view name, std::string_view suffix,
                        std::span<const Type* const> parameters,
                        Value (*invoke)(const Function&, const Value*), decltype(Function::direct) direct) {
  Function function = MakeEntryPoint(entry, name, suffix, parameters, invoke);
  if (TakesDirectly(parameters)) function.direct = direct;
  return function;
}

template <Form kForm>
Function MakeAddressed(const Entry& entry, std::string_view name, std::string_view suffix,
                       std::span<const Type* const> parameters) {
  return MakeEntryPoint(entry, name, suffix, parameters, &CallAddressed<kForm>,
                        &CallAddressedDirectly<kForm>);
}

}  // namespace

Kind& BridgeMembers::MakeClass(std::string_view name) {
  Kind& made = GetStorage().classes.emplace_back();
  made.Register(GetStorage().names.Add(name), nullptr);
  made.exported = true;
  return made;
}

BridgeMembers::BridgeMembers(const Kind& componentKind, Kind& scriptClass)
    : _componentKind(&componentKind), _class(&scriptClass) {}

void BridgeMembers::Publish() { _class->functions = std::move(_functions); }

void BridgeMembers::AddPlain(Function function) { _functions.push_back(std::move(function)); }

void BridgeMembers::AddAddressed(std::string_view name, BridgeMember member) {
  Entry& entry = GetStorage().entries.emplace_back(Entry{std::move(member), _componentKind});
  const Type* text = &TypeOf<std::string_view>();
  entry.byNameOrPath = entry.member.parameters;
  entry.byNameOrPath.insert(entry.byNameOrPath.begin(), {&TypeOf<ViewScript>(), text});
  entry.byOrigin = entry.byNameOrPath;
  entry.byOrigin.insert(entry.byOrigin.begin() + 1, text);

  AddPlain(MakeAddressed<Form::Name>(entry, name, "_ByName", entry.byNameOrPath));
  AddPlain(MakeAddressed<Form::Path>(entry, name, "_ByPath", entry.byNameOrPath));
  AddPlain(MakeAddressed<Form::Origin>(entry, name, "_ByOrgin", entry.byOrigin));
}

void BridgeMembers::AddUnaddressed(std::string_view name, BridgeMember member) {
  const Entry& entry = GetStorage().entries.emplace_back(Entry{std::move(member)});
  AddPlain(
      MakeEntryPoint(entry, name, "", entry.member.parameters, &CallUnaddressed, &CallUnaddressedDirectly));
}

}  // namespace lantern
