// Facts about the computer, read from the kernel at each call. What it does not tell is 0, false or "".
#pragma once

#include <cstdint>
#include <string>

namespace lantern {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
enum class Reachability { None, Carrier, LocalNetwork };

class Machine {
 public:
  static constexpr int64_t kMegabyte = 1024 * 1024;

  static std::string GetName();
  static std::string GetVendor();
  // The kind of processor when the firmware names no model.
  static std::string GetModel();
  static std::string GetOperatingSystem();
  static std::string GetKernelVersion();
  // Never empty, and the same in every run. It differs between applications.
  static std::string GetUniqueIdentifier();

  static int GetProcessorCount();
  static std::string GetProcessorType();
  // In MHz.
  static int GetProcessorFrequency();
  // This process's share of all processors since the last call, in percent.
  static double SampleCpuUsage();

  // In megabytes.
  static int GetMemorySize();
  // In bytes.
  static int64_t GetFreeMemory();
  static int64_t GetProcessMemory();

  // From 0 to 1; -1 without a battery.
  static float GetBatteryLevel();
  static BatteryStatus GetBatteryStatus();
  static Reachability GetReachability();
  static bool HasAccelerometer();
  static bool HasGyroscope();
  static bool HasAudioDevice();

  static int GetGraphicsDeviceId();
  static int GetGraphicsVendorId();
  // In megabytes.
  static int GetGraphicsMemorySize();
};

}  // namespace lantern
