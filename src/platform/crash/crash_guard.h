// Starts crash reporting, and lets scripts send reports and attach data to them.
#pragma once

#include <memory>

#include "platform/crash/crash_service.h"

namespace lantern {

// Without a service, which is how the client starts, every operation does nothing. Main thread only.
class CrashGuard {
 public:
  static void InstallService(std::shared_ptr<CrashService> crashService);

  void InitCrashGuard(std::string_view crashGuardAppId, bool isOpenDebug, bool isOpenCrashGuard);
  void IsOpenLocalDebugMode(bool isOpen);
  void SetAutoReportLogLevel(CrashSeverity logSeverity);
  void IsQuitAppAfterCatchException(bool isQuit);
  void ConfigDefault(std::string_view channel, std::string_view version, std::string_view user,
                     int64_t delay);
  void ReportDefaultException(std::string_view exception, std::string_view desc);
  void ReportCustomErrorInfo(std::string_view errorName, std::string_view errorCause,
                             std::string_view errorStack);
  void ReportCustomGameLog(CrashSeverity logSeverity, std::string_view log);
  void SetUserId(std::string_view userId);
  void SetScene(int sceneId);
  void AddSceneData(std::string_view key, std::string_view value);

  void RegisterLogCallBack(CrashLogCallback logCallback);
  void UnRegisterLogCallBack(CrashLogCallback logCallback);
  // For the application's teardown: the service must not call into a script state that has closed.
  static void ReleaseLogCallbacks();
};

}  // namespace lantern
