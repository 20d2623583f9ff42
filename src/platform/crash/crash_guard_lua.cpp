#include "engine/reflect/describe.h"
#include "platform/crash/crash_guard.h"

namespace lantern {
namespace {

const Kind& kCrashGuardClass =
    Describe<CrashGuard>("CrashGuard")
        .Exported()
        .Constructor<>()
        .Method("InitCrashGuard", &CrashGuard::InitCrashGuard)
        .Method("IsOpenLocalDebugMode", &CrashGuard::IsOpenLocalDebugMode)
        .Method("SetAutoReportLogLevel", &CrashGuard::SetAutoReportLogLevel)
        .Method("IsQuitAppAfterCatchException", &CrashGuard::IsQuitAppAfterCatchException)
        .Method("ConfigDefault", &CrashGuard::ConfigDefault)
        .Method("ReportDefaultException", &CrashGuard::ReportDefaultException)
        .Method("ReportCustomErrorInfo", &CrashGuard::ReportCustomErrorInfo)
        .Method("ReportCustomGameLog", &CrashGuard::ReportCustomGameLog)
        .Method("SetUserId", &CrashGuard::SetUserId)
        .Method("SetScene", &CrashGuard::SetScene)
        .Method("AddSceneData", &CrashGuard::AddSceneData)
        .Method("RegisterLogCallBack", &CrashGuard::RegisterLogCallBack)
        .Method("UnRegisterLogCallBack", &CrashGuard::UnRegisterLogCallBack);

}  // namespace
}  // namespace lantern
