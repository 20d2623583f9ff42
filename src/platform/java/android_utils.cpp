#include "platform/java/android_utils.h"

#include <array>

#include "core/logger.h"
#include "engine/base/error.h"

namespace lantern {
namespace {

std::array<JavaValue, 1> Only(JavaValue argument) { return {std::move(argument)}; }

std::shared_ptr<JavaObject> CallForObject(JavaObject& object, std::string_view method, JavaValue argument) {
  return object.Call<std::shared_ptr<JavaObject>>(method, Only(std::move(argument))).value_or(nullptr);
}

}  // namespace

std::shared_ptr<JavaObject> AndroidUtils::GetCurrentActivity() {
  if (!_androidJavaObject) {
    Logger::Guard("GetCurrentActivity Exception：",
                  [] { _androidJavaObject = JavaBridge::Get().GetCurrentActivity(); });
  }
  return _androidJavaObject;
}

std::shared_ptr<JavaObject> AndroidUtils::GetAndroidJavaObject(std::string_view packname) {
  try {
    return JavaBridge::Get().NewObject(packname);
  } catch (const std::exception& error) {
    Logger::Warn(" packname: ", packname);
    Logger::Excepation("GetAndroidJavaObject Exception：", error);
    return nullptr;
  }
}

std::optional<std::string> AndroidUtils::GetValueByCallJava(std::string_view funcName, std::string param) {
  std::optional<std::string> value = "";
  Logger::Guard("GetValueByCallJava is exception：", [&] {
    value = Require(GetCurrentActivity()).Call<std::string>(funcName, Only(std::move(param)));
  });
  return value;
}

void AndroidUtils::CallJava(std::string_view funcName, std::string param) {
  Logger::Guard("callJava is exception：", [&] {
    Require(GetCurrentActivity()).Call(JavaType::Void, funcName, Only(std::move(param)));
  });
}

std::string AndroidUtils::GetSenerValueByType(int type) {
  try {
    const auto sensorManager = CallForObject(Require(GetCurrentActivity()), "getSystemService", "sensor");
    if (!sensorManager) return "";
    return CallForObject(*sensorManager, "getDefaultSensor", type) ? "0" : "-1";
  } catch (const std::exception&) {
    return "-1";
  }
}

}  // namespace lantern
