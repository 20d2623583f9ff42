// The values of the package's deployment.json, which the code must not hold.
#pragma once

#include <string>

namespace lantern {

class Deployment {
 public:
  // A missing file leaves every value unset. Throws for one that is malformed.
  static void Load(const std::string& path);

  // "lantern" and "" when unset.
  static std::string GetApplicationId();
  static std::string GetCrashAppId();

  // Each throws an error that names the value when it is unset.
  static std::string GetCipherKey();
  static std::string GetPasswordSalt();
  static std::string GetPasswordSeparator();  // the bytes, not their hex
  static std::string GetFileMapKey();
};

}  // namespace lantern
