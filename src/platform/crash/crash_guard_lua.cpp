#include "engine/reflect/describe.h"
#include "platform/crash/crash_guard.h"

namespace lantern {
namespace {

// A script's exception is what its pcall caught, which may be any value.
void ReportCaught(CrashGuard& guard, Value exception, std::string_view desc) {
  const bool isText = exception.GetShape() == Shape::Text;
  guard.ReportDefaultException(isText ? exception.GetText() : "(error object is not a string)", desc);
}

const Kind& kCrashGuardClass =
    Describe<CrashGuard>("CrashGuard")
        .Exported()
        .Constructor<>()
        .Method("InitCrashGuard", &CrashGuard::InitCrashGuard)
        .Method("IsOpenLocalDebugMode", &CrashGuard::IsOpenLocalDebugMode)
        .Method("SetAutoReportLogLevel", &CrashGuard::SetAutoReportLogLevel)
        .Method("IsQuitAppAfterCatchException", &CrashGuard::IsQuitAppAfterCatchException)
        .Method("ConfigDefault", &CrashGuard::ConfigDefault)
        .Method("ReportDefaultException", &ReportCaught)
        .Method("ReportCustomErrorInfo", &CrashGuard::ReportCustomErrorInfo)
        .Method("ReportCustomGameLog", &CrashGuard::ReportCustomGameLog)
        .Method("SetUserId", &CrashGuard::SetUserId)
        .Method("SetScene", &CrashGuard::SetScene)
        .Method("AddSceneData", &CrashGuard::AddSceneData)
        .Method("RegisterLogCallBack", &CrashGuard::RegisterLogCallBack)
        .Method("UnRegisterLogCallBack", &CrashGuard::UnRegisterLogCallBack);

}  // namespace
}  // namespace lantern
