#include "core/reflection_helper.h"

namespace lantern {
namespace {

bool Fits(const Value& value, const Type& type) {
  const Shape shape = value.GetShape();
  switch (type.shape) {
    case Shape::Any: return true;
    case Shape::Integer:
    case Shape::Enum: return shape == Shape::Number;
    default: return shape == type.shape;
  }
}

bool Takes(const Function& constructor, std::span<const Value> arguments) {
  if (constructor.parameters.size() != arguments.size()) return false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!Fits(arguments[i], *constructor.parameters[i])) return false;
  }
  return true;
}

}  // namespace

Value ReflectionHelper::CreateInstance(const Kind& type, std::span<const Value> args) {
  for (const Function& function : type.functions) {
    if (function.name == "New" && Takes(function, args)) return function(args.data());
  }
  if (args.empty() && type.copy) return type.create();
  throw Error("{} has no constructor for these {} arguments", type.name, args.size());
}

Value ReflectionHelper::CreateInstance(std::string_view typeName, std::span<const Value> args) {
  const Kind* type = Kind::Find(typeName);
  return type ? CreateInstance(*type, args) : Value();
}

}  // namespace lantern
