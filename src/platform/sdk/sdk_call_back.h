// Receives the results that the publisher's SDK sends to the scene object "QueltSDK", and relays them to
// scripts.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace lantern {

class SDKCallBack final : public Component {
 public:
  static void ComCallBackLuaInterface(std::string_view funcName, std::string_view param);
};

}  // namespace lantern
