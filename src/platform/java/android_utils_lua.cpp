#include "engine/reflect/describe.h"
#include "platform/java/android_utils.h"

namespace lantern {
namespace {

const Kind& kJavaObjectClass = Describe<JavaObject>("JavaObject");

const Kind& kAndroidUtilsClass = Describe<AndroidUtils>("AndroidUtils")
                                     .Exported()
                                     .Static("GetCurrentActivity", &AndroidUtils::GetCurrentActivity)
                                     .Static("GetAndroidJavaObject", &AndroidUtils::GetAndroidJavaObject)
                                     .Static("GetValueByCallJava", &AndroidUtils::GetValueByCallJava)
                                     .Static("CallJava", &AndroidUtils::CallJava)
                                     .Static("GetSenerValueByType", &AndroidUtils::GetSenerValueByType);

}  // namespace
}  // namespace lantern
