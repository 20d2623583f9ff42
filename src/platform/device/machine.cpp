#include "platform/device/machine.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <thread>
#include <utility>

#include <glob.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include "core/byte_text.h"
#include "engine/base/number_text.h"
#include "engine/base/scope_exit.h"
#include "engine/base/text_util.h"
#include "engine/host/deployment.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

// The first path that matches the pattern, or "".
std::string FindPath(const char* pattern) {
  glob_t found{};
  const ScopeExit release([&found] { globfree(&found); });
  return glob(pattern, 0, nullptr, &found) == 0 ? found.gl_pathv[0] : "";
}

// The first line of the first file that matches.
std::string ReadLine(const char* pattern) {
  std::string line;
  std::getline(std::ifstream(FindPath(pattern)), line);
  return std::string(Trim(line));
}

// From a file of lines like "MemTotal:  1024 kB" or "NAME="Linux"".
std::string ReadField(const char* path, std::string_view name) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with(name))
      return std::string(Trim(std::string_view(line).substr(name.size()), " \t:=\""));
  }
  return {};
}

int64_t ReadByteCount(const char* path, std::string_view name) {
  return ParseInt64(TrimEnd(ReadField(path, name), " kB")).value_or(0) * 1024;
}

int ReadHex(const char* pattern) {
  const std::string text = ReadLine(pattern);
  return text.starts_with("0x") ? static_cast<int>(ParseHex(text.substr(2)).value_or(0)) : 0;
}

utsname GetSystemNames() {
  utsname names{};
  uname(&names);
  return names;
}

bool LeadsOutside(const ifaddrs& link) {
  if (!link.ifa_addr || (link.ifa_addr->sa_family != AF_INET && link.ifa_addr->sa_family != AF_INET6))
    return false;
  return (link.ifa_flags & (IFF_UP | IFF_RUNNING | IFF_LOOPBACK)) == (IFF_UP | IFF_RUNNING);
}

struct CpuSample {
  std::chrono::steady_clock::time_point time = std::chrono::steady_clock::now();
  std::clock_t used = std::clock();
};

CpuSample lastCpuSample;

}  // namespace

std::string Machine::GetName() { return GetSystemNames().nodename; }

std::string Machine::GetVendor() { return ReadLine("/sys/class/dmi/id/sys_vendor"); }

std::string Machine::GetModel() {
  const std::string model = ReadLine("/sys/class/dmi/id/product_name");
  return model.empty() ? GetSystemNames().machine : model;
}

std::string Machine::GetOperatingSystem() {
  const utsname names = GetSystemNames();
  const std::string text =
      std::string(names.sysname) + " " + names.release + " " + ReadField("/etc/os-release", "PRETTY_NAME");
  return std::string(Trim(text));
}

std::string Machine::GetKernelVersion() { return GetSystemNames().release; }

// A digest, because the machine's own id must not leave it.
std::string Machine::GetUniqueIdentifier() {
  const std::string machineId = ReadLine("/etc/machine-id");
  return Md5Text(Deployment::GetApplicationId() + ":" + (machineId.empty() ? GetName() : machineId));
}

int Machine::GetProcessorCount() { return static_cast<int>(std::thread::hardware_concurrency()); }

std::string Machine::GetProcessorType() {
  const std::string name = ReadField("/proc/cpuinfo", "model name");
  return name.empty() ? GetSystemNames().machine : name;
}

int Machine::GetProcessorFrequency() {
  if (const auto kilohertz = ParseInt(ReadLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))) {
    return *kilohertz / 1000;
  }
  return Saturate(ParseDouble(ReadField("/proc/cpuinfo", "cpu MHz")).value_or(0));
}

double Machine::SampleCpuUsage() {
  const CpuSample now;
  const CpuSample before = std::exchange(lastCpuSample, now);
  const double available =
      std::chrono::duration<double>(now.time - before.time).count() * GetProcessorCount();
  const double used = static_cast<double>(now.used - before.used) / CLOCKS_PER_SEC;
  return std::round(Clamp(used / available, 0.0, 1.0) * 1000) / 10;
}

int Machine::GetMemorySize() {
  return static_cast<int>(ReadByteCount("/proc/meminfo", "MemTotal") / kMegabyte);
}

int64_t Machine::GetFreeMemory() { return ReadByteCount("/proc/meminfo", "MemAvailable"); }

int64_t Machine::GetProcessMemory() {
  const int64_t resident = ReadByteCount("/proc/self/status", "RssAnon");
  return resident > 0 ? resident : ReadByteCount("/proc/self/status", "VmData");
}

float Machine::GetBatteryLevel() {
  const std::optional<float> percent = ParseFloat(ReadLine("/sys/class/power_supply/BAT*/capacity"));
  return percent ? Clamp01(*percent / 100) : -1;
}

BatteryStatus Machine::GetBatteryStatus() {
  const std::string status = ReadLine("/sys/class/power_supply/BAT*/status");
  if (status == "Charging") return BatteryStatus::Charging;
  if (status == "Discharging") return BatteryStatus::Discharging;
  if (status == "Not charging") return BatteryStatus::NotCharging;
  return status == "Full" ? BatteryStatus::Full : BatteryStatus::Unknown;
}

Reachability Machine::GetReachability() {
  ifaddrs* links = nullptr;
  if (getifaddrs(&links) != 0) return Reachability::None;
  const ScopeExit release([links] { freeifaddrs(links); });
  Reachability best = Reachability::None;
  for (const ifaddrs* link = links; link; link = link->ifa_next) {
    if (!LeadsOutside(*link)) continue;
    const bool isModem = std::string_view(link->ifa_name).starts_with("ww");
    if (!isModem) return Reachability::LocalNetwork;
    best = Reachability::Carrier;
  }
  return best;
}

bool Machine::HasAccelerometer() { return !FindPath("/sys/bus/iio/devices/*/in_accel_x_raw").empty(); }

bool Machine::HasGyroscope() { return !FindPath("/sys/bus/iio/devices/*/in_anglvel_x_raw").empty(); }

bool Machine::HasAudioDevice() { return !FindPath("/dev/snd/pcm*p").empty(); }

int Machine::GetGraphicsDeviceId() { return ReadHex("/sys/class/drm/card?/device/device"); }

int Machine::GetGraphicsVendorId() { return ReadHex("/sys/class/drm/card?/device/vendor"); }

int Machine::GetGraphicsMemorySize() {
  const int64_t bytes = ParseInt64(ReadLine("/sys/class/drm/card?/device/mem_info_vram_total")).value_or(0);
  return static_cast<int>(bytes / kMegabyte);
}

}  // namespace lantern
