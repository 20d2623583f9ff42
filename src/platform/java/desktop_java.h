// What stands in for the Java side on a desktop.
#pragma once

#include "platform/java/java_bridge.h"

namespace lantern {

// Packaged files and device queries work. There is no publisher to log in with, pay or share through: those
// methods do nothing and send no result.
class DesktopJava final : public JavaBridge {
 public:
  std::shared_ptr<JavaObject> GetCurrentActivity() override;
  std::shared_ptr<JavaObject> NewObject(std::string_view className) override;
};

}  // namespace lantern
