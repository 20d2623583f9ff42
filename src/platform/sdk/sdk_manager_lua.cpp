#include "engine/host/application.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"
#include "platform/crash/crash_guard.h"
#include "platform/device/device_identity.h"
#include "platform/device/ios_device_info.h"
#include "platform/device/process_list.h"
#include "platform/sdk/sdk_manager.h"
#include "platform/telemetry/game_log_queue.h"
#include "platform/telemetry/reports.h"

namespace lantern {
namespace {

// A script may give the separator as its code or as a text of one character.
char32_t ToCharacter(const Value& value) {
  if (value.GetShape() == Shape::Number) return Unpack<char16_t>(value);
  const std::u32string characters = ToCodePoints(value.GetText());
  if (characters.size() != 1) throw Error("splitFlag must be one character or its code");
  return characters.front();
}

std::optional<std::string> AnalyseForScript(std::string_view packName, std::string_view process,
                                            Value splitFlag) {
  return AnalysisProcessInfoByPackName(packName, process, ToCharacter(splitFlag));
}

const Kind& kSDKManagerClass =
    Describe<SDKManager>("SDKManager")
        .Exported()
        .Constructor<>()
        .Method("GetName", &SDKManager::GetName)
        .StaticField("Kf", &SDKManager::Kf)
        .StaticField("DeviceScreenWidth", &SDKManager::DeviceScreenWidth)
        .StaticField("DeviceScreenHeight", &SDKManager::DeviceScreenHeight)
        .StaticProperty("IosDeviceInfo", &SDKManager::GetIosDeviceInfo)
        .StaticProperty("crashGuardInstance", &SDKManager::GetCrashGuardInstance)
        .Static("CacheDeviceOriginalResolution", &SDKManager::CacheDeviceOriginalResolution)
        .Static("SDKCallBackLuaFunction", &SDKManager::SDKCallBackLuaFunction)
        .Static("UpLoadSDKGameLog", &SDKManager::UpLoadSDKGameLog)
        .Static("SendWebPostRequest", &SDKManager::SendWebPostRequest)
        .Static("RestartGame", &SDKManager::RestartGame)
        .Static("ForceStopRecord", &SDKManager::ForceStopRecord)
        .Static("GetDeviceId", &GetDeviceId)
        .Static("GetDeviceidOaids", &GetDeviceidOaids)
        .Static("GetDeviceType", &GetDeviceType)
        .Static("GetDevice", &GetDevice)
        .Static("GetCurRunPlatformByMacro", [] { return Application::kPlatform; })
        .Static("CheckRuntimeProcessList", &CheckRuntimeProcessList)
        .Static("AnalysisProcessInfoByPackName", &AnalyseForScript)
        .Static("ReportInitGameLog", &ReportInitGameLog)
        .Static("ReportAppGameInitLog", &ReportAppGameInitLog)
        .Static("ReportGameLog", &ReportGameLog)
        .Static("CheckAndAddLogList", &CheckAndAddLogList)
        .Static("SendPostRequest", &SendPostRequest);

}  // namespace
}  // namespace lantern
