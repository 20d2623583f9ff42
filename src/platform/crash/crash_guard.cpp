#include "platform/crash/crash_guard.h"

#include <algorithm>
#include <vector>

namespace lantern {
namespace {

std::shared_ptr<CrashService> service;
std::vector<CrashLogCallback> logCallbacks;

}  // namespace

void CrashGuard::InstallService(std::shared_ptr<CrashService> crashService) {
  ReleaseLogCallbacks();
  service = std::move(crashService);
}

void CrashGuard::InitCrashGuard(std::string_view crashGuardAppId, bool isOpenDebug, bool isOpenCrashGuard) {
  if (!service || !isOpenCrashGuard) return;
  service->SetDebugMode(isOpenDebug);
  service->SetAutoReportLevel(CrashSeverity::Error);
  service->Start(crashGuardAppId);
  service->InstallExceptionHandler();
}

void CrashGuard::IsOpenLocalDebugMode(bool isOpen) {
  if (service) service->SetDebugMode(isOpen);
}

void CrashGuard::SetAutoReportLogLevel(CrashSeverity logSeverity) {
  if (service) service->SetAutoReportLevel(logSeverity);
}

void CrashGuard::IsQuitAppAfterCatchException(bool isQuit) {
  if (service) service->SetQuitAfterException(isQuit);
}

void CrashGuard::ConfigDefault(std::string_view channel, std::string_view version, std::string_view user,
                               int64_t delay) {
  if (service) service->Configure(channel, version, user, delay);
}

void CrashGuard::ReportDefaultException(std::string_view exception, std::string_view desc) {
  if (service) service->ReportException(exception, desc);
}

void CrashGuard::ReportCustomErrorInfo(std::string_view errorName, std::string_view errorCause,
                                       std::string_view errorStack) {
  if (service) service->ReportError(errorName, errorCause, errorStack);
}

void CrashGuard::ReportCustomGameLog(CrashSeverity logSeverity, std::string_view log) {
  if (service) service->WriteLog(logSeverity, log);
}

void CrashGuard::SetUserId(std::string_view userId) {
  if (service) service->SetUserId(userId);
}

void CrashGuard::SetScene(int sceneId) {
  if (service) service->SetScene(sceneId);
}

void CrashGuard::AddSceneData(std::string_view key, std::string_view value) {
  if (service) service->AddSceneData(key, value);
}

void CrashGuard::RegisterLogCallBack(CrashLogCallback logCallback) {
  if (!service || !logCallback) return;
  service->AddLogCallback(logCallback);
  logCallbacks.push_back(std::move(logCallback));
}

void CrashGuard::UnRegisterLogCallBack(CrashLogCallback logCallback) {
  const auto found = std::ranges::find(logCallbacks, logCallback);
  if (found == logCallbacks.end()) return;
  logCallbacks.erase(found);
  service->RemoveLogCallback(logCallback);
}

void CrashGuard::ReleaseLogCallbacks() {
  for (const CrashLogCallback& callback : std::exchange(logCallbacks, {}))
    service->RemoveLogCallback(callback);
}

}  // namespace lantern
