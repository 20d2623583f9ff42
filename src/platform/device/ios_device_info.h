// The device queries that an iOS build answers. Here each has a fixed answer, so that scripts need not ask
// first.
#pragma once

#include <cstdint>
#include <string_view>

namespace lantern {

class IOSDeviceInfo {
 public:
  int IsSupportIsjailbreak() const { return 0; }
  float GetCPUUsage() const { return 0; }
  float GetCPUBusFrequency() const { return 0; }
  int64_t GetPhoneMemoryUsed() const { return 0; }
  std::string_view GetPhoneCarrierName() const { return ""; }
  std::string_view GetPhoneDeviceId() const { return kUnknown; }
  std::string_view GetPhoneVindorId() const { return kUnknown; }
  std::string_view GetSystemVersion() const { return kUnknown; }
  bool PhoneIsNotchScreen() const { return false; }
  std::string_view GetPhoneBrandName() const { return kUnknown; }
  void CopyTextToClipboard(std::string_view) const {}
  void OnActiveVantaGameUI() const {}

 private:
  static constexpr std::string_view kUnknown = "Unknown";
};

}  // namespace lantern
