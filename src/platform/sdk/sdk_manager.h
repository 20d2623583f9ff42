// The manager of the platform's services. Scripts also find the device's identity, the telemetry reports and
// the program runner on this class.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/manager.h"

namespace lantern {

class CrashGuard;
class IOSDeviceInfo;

// An instance does nothing. The static state outlives restarts. Main thread only.
class SDKManager final : public IManager {
 public:
  bool Init() override { return true; }
  void UnInit() override {}
  void Update() override {}
  std::string GetName() const override { return "SDKManager"; }

  // The customer-service switch.
  static inline int Kf = 0;
  // The screen's own size, from before the resolution was adapted.
  static inline int DeviceScreenWidth = 0;
  static inline int DeviceScreenHeight = 0;
  static void CacheDeviceOriginalResolution();

  static std::shared_ptr<IOSDeviceInfo> GetIosDeviceInfo();
  static std::shared_ptr<CrashGuard> GetCrashGuardInstance();

  // Both call a function of the scripts' table SdkControlManager, and log what it raises.
  static void SDKCallBackLuaFunction(std::string_view methodName, std::optional<std::string_view> param);
  static void UpLoadSDKGameLog(std::string_view methodName, std::optional<std::string_view> stepNum);

  // "<callBackFunc>|<reply or error>" goes to SdkControlManager.WebPostRequestResult. A post to a URL that is
  // still pending is dropped. The request is sent whatever `isSend` says.
  static void SendWebPostRequest(const std::string& url, std::string param, std::string contentType,
                                 std::string callBackFunc, int timeout, bool isSend);

  // Asks the Java side for a restart, and quits 10 s later if the process is still there.
  static void RestartGame();
  static void ForceStopRecord();
};

}  // namespace lantern
