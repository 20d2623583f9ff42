// Calls of the activity's methods by any name, and the sensor query.
#pragma once

#include "platform/java/java_bridge.h"

namespace lantern {

// Nothing here throws: a failure is logged, and the result is null or "".
class AndroidUtils {
 public:
  static std::shared_ptr<JavaObject> GetCurrentActivity();
  static std::shared_ptr<JavaObject> GetAndroidJavaObject(std::string_view packname);
  // Nothing when the method answers null.
  static std::optional<std::string> GetValueByCallJava(std::string_view funcName, std::string param);
  static void CallJava(std::string_view funcName, std::string param);
  // "0" when the device has a sensor of that type, "-1" when it has none or cannot tell, "" without sensor
  // service.
  static std::string GetSenerValueByType(int type);

 private:
  static inline std::shared_ptr<JavaObject> _androidJavaObject;
};

}  // namespace lantern
