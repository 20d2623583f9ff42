// Watches how the device is held, and reports each turn from one landscape side to the other.
#pragma once

#include <optional>
#include <string>

#include "core/manager.h"
#include "engine/base/callback.h"
#include "engine/host/screen.h"

namespace lantern {

using DeviceOrientationCallback = Callback<void()>;

class MobilePhoneModel final : public IManager {
 public:
  bool Init() override { return true; }
  void UnInit() override {}
  // Tells the scripts' AdaptationManager first, and then the turn callback.
  void Update() override;
  std::string GetName() const override { return "MobilePhoneModel"; }

  std::optional<std::string> GetPhoneModel() const;

  // There is one slot: each callback replaces the one before.
  const DeviceOrientationCallback& GetTurnCallback() const { return _turnCallback; }
  void SetTurnCallback(DeviceOrientationCallback callback) { _turnCallback = std::move(callback); }
  void FireDeviceOrientationCallbackCallBack() const;

 private:
  DeviceOrientation _currentScreenOrientation = DeviceOrientation::LandscapeLeft;
  DeviceOrientationCallback _turnCallback;
};

}  // namespace lantern
