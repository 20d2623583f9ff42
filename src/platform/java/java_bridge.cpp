#include "platform/java/java_bridge.h"

#include <fmt/core.h>

#include "platform/java/desktop_java.h"

namespace lantern {
namespace {

constexpr std::string_view kTypeNames[] = {"void",   "boolean", "int",    "long",
                                           "double", "String",  "byte[]", "Object"};
static_assert(std::size(kTypeNames) == std::variant_size_v<JavaValue>);

std::shared_ptr<JavaBridge> installed;

}  // namespace

std::string JavaTypeList(std::span<const JavaValue> arguments) {
  std::string list;
  for (const JavaValue& argument : arguments) {
    if (!list.empty()) list += ", ";
    list += kTypeNames[argument.index()];
  }
  return list;
}

JavaValue JavaObject::Call(JavaType result, std::string_view method, std::span<const JavaValue> arguments) {
  const std::string_view resultName = kTypeNames[static_cast<int>(result)];
  return Invoke(fmt::format("{} {}({})", resultName, method, JavaTypeList(arguments)), arguments);
}

JavaBridge& JavaBridge::Get() {
  if (!installed) installed = std::make_shared<DesktopJava>();
  return *installed;
}

void JavaBridge::Install(std::shared_ptr<JavaBridge> bridge) { installed = std::move(bridge); }

}  // namespace lantern
