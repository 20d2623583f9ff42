// The description of a class: its name, base, properties and functions. Write one with Describe (describe.h).
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/value.h"

namespace lantern {

// An argument as a caller hands it straight to a function, without a Value: for a flag, a number, a text, or
// an object or instance that the receiver does not keep. The instance is the caller's own value, which must
// stay as it is until the call has begun. An accessor's value comes and goes as a flag, a number or floats.
union DirectArgument {
  DirectArgument() {}

  bool flag;
  double number;
  std::string_view text;
  const Value* instance;
  Value::Floats floats;  // of a vector, rotation, colour or rectangle, as Value::Floats orders them
};

// The member of DirectArgument by which a caller hands an argument of a parameter's type.
enum class DirectStep : uint8_t { Flag, Number, Text, Instance };

// The one rule of the direct way, for the functions that the engine wraps as for the lists that the script
// layer puts together at run time: the step that carries the parameter, or none where only the general way
// can. Every shape is named, so that a new one must be decided here.
constexpr std::optional<DirectStep> DirectStepOf(const Type& type) {
  switch (type.shape) {
    case Shape::Bool: return DirectStep::Flag;
    case Shape::Number:
    case Shape::Integer:
    case Shape::Enum: return DirectStep::Number;
    case Shape::Text: return DirectStep::Text;
    // A kept instance must carry its owner, which only the general way brings along.
    case Shape::Object:
    case Shape::Instance:
      if (type.shared) return std::nullopt;
      return DirectStep::Instance;
    case Shape::Nil:
    case Shape::Vector2:
    case Shape::Vector3:
    case Shape::Vector4:
    case Shape::Quaternion:
    case Shape::Color:
    case Shape::Rect:
    case Shape::List:
    case Shape::Map:
    case Shape::Function:
    case Shape::Table:
    case Shape::Tuple:
    case Shape::Any: return std::nullopt;
  }
  return std::nullopt;
}

// One argument list of a method, static function or accessor. A member's instance is its first parameter.
struct Function {
  static constexpr size_t kMaxParameters = 24;

  std::string_view name;
  const Type* result = nullptr;
  std::span<const Type* const> parameters;
  std::vector<Value> defaults;  // of the last parameters
  Value (*invoke)(const Function& self, const Value* arguments) = nullptr;
  // Set where every parameter can be a DirectArgument. The caller reads every argument, each into the member
  // of its parameter's shape, before it calls; where one is anything but that simple case it takes its
  // general way instead, which converts and explains. The result is what `invoke` would have given.
  Value (*direct)(const Function& self, const DirectArgument* arguments) = nullptr;
  // Set beside `direct` where the function returns nothing: the same call, which gives back no Value to make
  // and destroy, since that costs a setter about as much as its work.
  void (*directResultless)(const Function& self, const DirectArgument* arguments) = nullptr;
  // Set for a getter (`directGet`) or setter (`directSet`) of an engine object whose value is a flag, number
  // or vector that may not be nil: the caller has found the object and knows it to be of the accessor's
  // class, and the value goes as the member of its shape, converted as `invoke` converts it: by value, which
  // comes in registers.
  DirectArgument (*directGet)(const Function& self, Object& object) = nullptr;
  void (*directSet)(const Function& self, Object& object, DirectArgument value) = nullptr;
  alignas(void*) std::array<std::byte, 16> target{};  // what `invoke` calls

  explicit operator bool() const { return invoke != nullptr; }
  // Takes one value of the declared type for each parameter.
  Value operator()(const Value* arguments) const { return invoke(*this, arguments); }
};

// Whether a function of these parameters may have a direct way: each has a step, and there are no more than
// a caller reads.
constexpr bool TakesDirectly(std::span<const Type* const> parameters) {
  return parameters.size() <= Function::kMaxParameters &&
         std::ranges::all_of(parameters, [](const Type* type) { return DirectStepOf(*type).has_value(); });
}

struct Property {
  std::string_view name;
  Function getter;
  Function setter;      // empty when read-only
  bool stored = false;  // part of the state that a clone copies
  bool isStatic = false;

  // As the setter takes it, where there is one.
  const Type& GetType() const { return setter ? *setter.parameters.back() : *getter.result; }
  Value Get(const Value& instance) const { return getter(&instance); }
  void Set(const Value& instance, Value value) const {
    const Value arguments[] = {instance, std::move(value)};
    setter(arguments);
  }
};

// Descriptions are filled in before `main` and never change afterwards.
class Kind {
 public:
  static const Kind* Find(std::string_view name);
  static const Kind* Find(const std::type_info& type);
  static std::span<const Kind* const> All();
  // Makes the kind findable. Describe does this.
  void Register(std::string_view kindName, const std::type_info* type);

  bool IsA(const Kind& other) const {
    for (const Kind* kind = this; kind; kind = kind->base) {
      if (kind == &other) return true;
    }
    return false;
  }

  // With the inherited ones, bases first. A redeclared property replaces the base's.
  std::span<const Property* const> AllProperties() const;
  const Property* FindProperty(std::string_view propertyName) const;
  // The argument lists of that name, in declaration order, from the nearest kind that has any.
  std::vector<const Function*> FindFunctions(std::string_view functionName) const;
  const Function* FindMessage(std::string_view messageName) const;

  std::string_view name;
  const Kind* base = nullptr;
  void* (*toBase)(void* instance) = nullptr;
  std::vector<Property> properties;
  std::vector<Function> functions;
  std::vector<Function> messages;

  // A component, data asset or record with its defaults; null for kinds that cannot be made from nothing.
  Value (*create)() = nullptr;
  // Records only.
  Value (*copy)(const Value& record) = nullptr;

  // Components only: what is added first when the object lacks it, and which callbacks the kind overrides.
  std::vector<const Kind*> requirements;
  bool starts = false;
  bool ticks = false;
  bool ticksLate = false;

  // How scripts see it.
  bool exported = false;
  bool opaque = false;
  std::string_view scriptNamespace;

 private:
  mutable std::vector<const Property*> _allProperties;
};

template <class T>
inline constinit Kind kindStorage;

template <class T>
constexpr const Kind& KindOf() {
  return kindStorage<std::remove_cv_t<T>>;
}

}  // namespace lantern
