/*
 * Expands one function into a family of named members: the value itself, a float array of it and
 * one member for each axis. Each member carries an Access, the function that runs when it is used,
 * along with the reflected functions, axis and types that needs. For results, AxisOf and ArrayOf
 * wrap a source, Get or Operate, and cut down what it returns; for setters, the variants end in
 * Write, which calls the setter with a whole value.
 */
#include "ui_bridge/member_families.h"

#include "core/tool_utils.h"
#include "engine/math/rotation.h"
#include "engine/reflect/codec.h"

namespace lantern {
namespace {

using Access = BridgeMember::Access;
using Plain = BridgeMember::Plain;

// What a float array holds is only looked at once the element is found.
const Type& kArrayArgument = TypeOf<std::vector<Value>>();
const Type& kArrayResult = TypeOf<std::vector<float>>();

// The letters of a family, as its suffixes spell them.
std::string_view AxesOf(Shape shape) {
  return shape == Shape::Vector2   ? "XY"
         : shape == Shape::Vector3 ? "XYZ"
         : shape == Shape::Color   ? "RGBA"
                                   : "";
}

// Takes as many elements as the shape needs and ignores the rest: for a Vector2, {1, 2, 9} gives
// (1, 2), while {1} throws at index 1.
Value FromArray(const Value& array, Shape shape) {
  const Sequence& elements = Require(array.GetList());
  Value::Floats floats{};
  for (int i = 0; i < FloatCount(shape); ++i) {
    if (static_cast<size_t>(i) >= elements.Count()) ThrowIndexOutOfRange(i, elements.Count());
    const Value element = elements.At(i);
    if (element.GetShape() != Shape::Number) throw Error("element {} of a float array is no number", i);
    floats[i] = Unpack<float>(element);
  }
  return Value::Vector(shape, floats);
}

// The sources of a result: each takes the same arguments as an Access.

Value Get(const BridgeMember& member, const Value& component, const Value*) {
  return (*member.function)(&component);
}

Value Operate(const BridgeMember& member, const Value& component, const Value* arguments) {
  const auto parameters = member.function->parameters;
  std::array<Value, Function::kMaxParameters> converted{component};
  // A nil component marks a static, whose parameters begin at slot 0. Otherwise slot 0 holds the
  // component, and the first script argument goes to slot 1.
  for (size_t i = component.IsNil() ? 0 : 1; i < parameters.size(); ++i, ++arguments) {
    const Shape shape = parameters[i]->shape;
    converted[i] = AxesOf(shape).empty() ? *arguments : FromArray(*arguments, shape);
  }
  return (*member.function)(converted.data());
}

// The source runs in full each time, so asking an operation for X and then for Y performs it
// twice.
template <Access kSource>
Value AxisOf(const BridgeMember& member, const Value& component, const Value* arguments) {
  return Value::Number(kSource(member, component, arguments).GetFloats()[member.axis]);
}

template <Access kSource>
Value ArrayOf(const BridgeMember& member, const Value& component, const Value* arguments) {
  // The float storage can be longer than the shape uses, so the array is cut to the shape's count,
  // 2 for a Vector2.
  const Value whole = kSource(member, component, arguments);
  return Pack(std::vector<float>(whole.GetFloats().begin(),
                                 whole.GetFloats().begin() + FloatCount(whole.GetShape())));
}

Value GetRotationArray(const BridgeMember& member, const Value& component, const Value*) {
  const auto rotation = Unpack<Quaternion>(Get(member, component, nullptr));
  return Pack(std::vector<float>{rotation.w, rotation.x, rotation.y, rotation.z});
}

Value Write(const BridgeMember& member, const Value& component, Value value) {
  const Value arguments[] = {component, std::move(value)};
  return (*member.setter)(arguments);
}

Value Set(const BridgeMember& member, const Value& component, const Value* arguments) {
  return Write(member, component, arguments[0]);
}

Value SetAxis(const BridgeMember& member, const Value& component, const Value* arguments) {
  // The setter takes only whole values, so the other axes are read first: 9 on axis 1 turns (1, 2,
  // 3) into (1, 9, 3).
  const Value whole = Get(member, component, nullptr);
  Value::Floats floats = whole.GetFloats();
  floats[member.axis] = Unpack<float>(arguments[0]);
  return Write(member, component, Value::Vector(whole.GetShape(), floats));
}

Value SetArray(const BridgeMember& member, const Value& component, const Value* arguments) {
  // In a setter's member, function is the getter, whose result tells the shape to read.
  return Write(member, component, FromArray(arguments[0], member.function->result->shape));
}

Value SetEulerArray(const BridgeMember& member, const Value& component, const Value* arguments) {
  return Write(member, component,
               Pack(RotationFromEuler(Unpack<Vector3>(FromArray(arguments[0], Shape::Vector3)))));
}

Value SetHexString(const BridgeMember& member, const Value& component, const Value* arguments) {
  if (arguments[0].IsNil()) ThrowNullReference();
  return Write(member, component, Pack(ToolUtils::GetHexColorToColor(arguments[0].GetText())));
}

using Adder = void (BridgeMembers::*)(std::string_view, BridgeMember);

template <Access kSource>
void AddResultFamily(BridgeMembers& members, Adder add, const std::string& name, BridgeMember member) {
  // Changes the one member it captures and passes on a copy, so each call sets access, plain and
  // result anew; the axis stays as the loop below left it.
  const auto addAs = [&](std::string_view suffix, Access access, const Type& result) {
    member.access = access;
    member.plain = access == &Get ? Plain::Get : access == &AxisOf<&Get> ? Plain::GetAxis : Plain::None;
    member.result = &result;
    (members.*add)(suffix.empty() ? name : fmt::format("{}_{}", name, suffix), member);
  };
  const Type& result = *member.function->result;
  const std::string_view axes = AxesOf(result.shape);
  addAs("", kSource, result);
  if (!axes.empty()) addAs(axes, &ArrayOf<kSource>, kArrayResult);
  if (result.shape == Shape::Quaternion) addAs("WXYZ", &GetRotationArray, kArrayResult);
  // The counter is the member's own axis, so every copy carries its index. A Vector3 getter
  // Position gives Position, Position_XYZ, Position_X, Position_Y and Position_Z.
  for (member.axis = 0; member.axis < std::ssize(axes); ++member.axis) {
    addAs(axes.substr(member.axis, 1), &AxisOf<kSource>, kAxisType);
  }
}

// Scripts pass vectors and colours as arrays, so the declared types change here, and Operate turns
// the arrays back by the function's own types. Both must use the same AxesOf test.
BridgeMember MemberOf(const Function& operation, std::span<const Type* const> scriptParameters) {
  BridgeMember member{.function = &operation, .defaults = operation.defaults};
  for (const Type* type : scriptParameters)
    member.parameters.push_back(AxesOf(type->shape).empty() ? type : &kArrayArgument);
  return member;
}

}  // namespace

void AddGetters(BridgeMembers& members, const std::string& name, const Function& getter) {
  AddResultFamily<&Get>(members, &BridgeMembers::AddAddressed, name, {.function = &getter});
}

void AddOperation(BridgeMembers& members, const std::string& name, const Function& operation) {
  AddResultFamily<&Operate>(members, &BridgeMembers::AddAddressed, name,
                            MemberOf(operation, operation.parameters.subspan(1)));
}

void AddStatic(BridgeMembers& members, const Function& function) {
  AddResultFamily<&Operate>(members, &BridgeMembers::AddUnaddressed, std::string(function.name),
                            MemberOf(function, function.parameters));
}

void AddSetters(BridgeMembers& members, const std::string& name, const Function& getter,
                const Function& setter) {
  const auto addAs = [&](std::string_view suffix, Access access, const Type& argument, int axis = 0) {
    const Plain plain = access == &Set ? Plain::Set : access == &SetAxis ? Plain::SetAxis : Plain::None;
    // The getter goes along because SetAxis and SetArray need it.
    members.AddAddressed(suffix.empty() ? name : fmt::format("{}_{}", name, suffix),
                         {access, plain, &getter, &setter, axis, &TypeOf<void>(), {&argument}});
  };
  const Type& type = *setter.parameters.back();
  const std::string_view axes = AxesOf(type.shape);
  addAs("", &Set, type);
  if (!axes.empty()) addAs(axes, &SetArray, kArrayArgument);
  // A rotation is read as four numbers but written from three angles in degrees, so an array from
  // WXYZ is no input for XYZ.
  if (type.shape == Shape::Quaternion) addAs("XYZ", &SetEulerArray, kArrayArgument);
  if (type.shape == Shape::Color) addAs("HexString", &SetHexString, TypeOf<std::string_view>());
  for (int axis = 0; axis < std::ssize(axes); ++axis)
    addAs(axes.substr(axis, 1), &SetAxis, TypeOf<float>(), axis);
}

}  // namespace lantern
