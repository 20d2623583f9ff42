#include "platform/telemetry/record.h"

#include <nlohmann/json.hpp>

#include "core/globals.h"
#include "core/services.h"
#include "engine/base/number_text.h"
#include "engine/host/deployment.h"
#include "engine/host/screen.h"
#include "engine/http/form.h"
#include "platform/device/device_identity.h"
#include "platform/device/machine.h"
#include "platform/device/system_info_helper.h"
#include "platform/sdk/vorn_sdk_android.h"

namespace lantern {
namespace {

std::string GetMemoryUsage(int64_t freeMemory) {
  if (freeMemory == 0) return "0MB";
  return std::to_string(Machine::GetMemorySize() - freeMemory / Machine::kMegabyte) + "MB";
}

bool BreaksQueryField(unsigned char byte) { return byte == '&' || byte == '=' || byte < ' ' || byte == 0x7F; }

}  // namespace

GameLogRecord MakeDeviceRecord() {
  VornSDKAndroid& sdk = *VornSDKAndroid::Instance();
  const std::string sim = sdk.GetPhoneSIM().value_or("");
  const std::string androidId = sdk.GetPhoneAndroidId().value_or("");
  const std::string systemVersion = sdk.GetPhoneSysVersion().value_or("");
  const std::string appId = Services::GetGameConfigValue("AppId");
  const std::string deviceId = GetDeviceId();
  const std::vector<std::string> advertisingIds = GetDeviceidOaids();
  return {
      {"appid", appId.empty() ? "unknown" : appId},
      {"platid", Services::GetGameConfigValue("PlatformId")},
      {"deviceid", deviceId},
      {"channelid", ""},
      {"package", Deployment::GetApplicationId()},
      {"op", GetCarrierName(sim)},
      {"network", GetNetworkState()},
      {"os", Machine::GetOperatingSystem()},
      {"version", std::string(CodeVersion::version)},
      {"devicetype", GetDeviceType()},
      {"device", Machine::GetModel()},
      {"deviceid2", androidId},
      {"memorySize", std::to_string(Machine::GetMemorySize())},
      {"screenwidth", std::to_string(Screen::GetWidth())},
      {"screenhight", std::to_string(Screen::GetHeight())},
      {"resolution", SystemInfoHelper::GetResolution()},
      {"cpuhardware", std::to_string(Machine::GetProcessorFrequency())},
      {"density", SystemInfoHelper::GetDpi()},
      {"isjailbreak", "0"},
      {"code", deviceId},
      {"idfv", androidId},
      {"ryosversion", systemVersion},
      {"oaid", advertisingIds[0]},
      {"vaid", advertisingIds[1]},
      {"aaid", advertisingIds[2]},
  };
}

GameLogRecord MakeStepRecord(std::string stepNumId) {
  VornSDKAndroid& sdk = *VornSDKAndroid::Instance();
  GameLogRecord record = MakeDeviceRecord();
  record.emplace_back("stepnumid", std::move(stepNumId));
  for (const char* name : {"user", "roleid", "rolelevel", "serverid"}) record.emplace_back(name, "");
  record.emplace_back("cpuusage", ShortestText(sdk.GetPhonCpuUsage()));
  record.emplace_back("memoryusage", GetMemoryUsage(sdk.GetPhoneMemoryUsage()));
  return record;
}

std::string ToJson(const GameLogRecord& record) {
  nlohmann::ordered_json object;
  for (const auto& [name, value] : record) object[std::string(name)] = value;
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ToQueryString(const GameLogRecord& record) {
  std::string text;
  for (const auto& [name, value] : record) {
    if (!text.empty()) text += '&';
    text.append(name).append("=").append(PercentEncode(value, &BreaksQueryField));
  }
  return text;
}

}  // namespace lantern
