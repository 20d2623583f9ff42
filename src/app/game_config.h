// Reads cfg.txt, and hands each setting to the service that it is for.
#pragma once

#include <string>

#include "assets/size_limits.h"

namespace lantern {

// The settings outlive a restart: reading the file again changes only those that it names.
class GameConfig {
 public:
  static inline const std::string CONFIG_FILE{kConfigFilePath};

  // For the scripts, which may also write them.
  static inline std::string defaultServerIP;
  static inline int defaultServerPort = 16001;
  static inline std::string loginHost;

  // The file in the data directory wins over the packaged one. Faults are logged.
  static void Load();
};

}  // namespace lantern
