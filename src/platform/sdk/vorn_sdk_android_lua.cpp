/*
 * Builds, during static initialisation, the reflected description through which scripts reach the
 * Java SDK bridge. The chain gives the class a constructor and a static Instance property, then
 * pairs each script-visible name with a member function of VornSDKAndroid. It passes the functions
 * as pointers and calls none of them itself. The private call helpers are not in the chain, so
 * scripts work with whole operations rather than with raw Java method names.
 */
#include "engine/reflect/describe.h"
#include "platform/sdk/vorn_sdk_android.h"

namespace lantern {
namespace {

// The strings are the names that scripts use, and they are independent of the C++ names: renaming
// a method needs only its pointer changed here, while changing a string breaks the scripts that
// use it. Spellings such as GetPhonCpuUsage and CallAndroidFucS are therefore part of the
// interface. OnLoginIn appears twice under one name, once without arguments and once with two
// bools; its bare address would be ambiguous, so Overload states which signature is meant. A new
// method needs its own entry in this chain.
const Kind& kVornSDKAndroidClass =
    Describe<VornSDKAndroid>("VornSDKAndroid")
        .Exported()
        .Constructor<>()
        .StaticProperty("Instance", &VornSDKAndroid::Instance)
        .Method("OnInit", &VornSDKAndroid::OnInit)
        .Method("OnIsShowSDKLog", &VornSDKAndroid::OnIsShowSDKLog)
        .Method("OnLoginIn", Overload<void()>(&VornSDKAndroid::OnLoginIn))
        .Method("OnLoginIn", Overload<void(bool, bool)>(&VornSDKAndroid::OnLoginIn))
        .Method("ChangeAccount", &VornSDKAndroid::ChangeAccount)
        .Method("OnBindAccount", &VornSDKAndroid::OnBindAccount)
        .Method("OnShowAccountCenter", &VornSDKAndroid::OnShowAccountCenter)
        .Method("OnLoginOut", &VornSDKAndroid::OnLoginOut)
        .Method("OnExit", &VornSDKAndroid::OnExit)
        .Method("RestartGame", &VornSDKAndroid::RestartGame)
        .Method("IsSupportExit", &VornSDKAndroid::IsSupportExit)
        .Method("IsSupportAccountCenter", &VornSDKAndroid::IsSupportAccountCenter)
        .Method("IsSupportLoginOut", &VornSDKAndroid::IsSupportLoginOut)
        .Method("OnPay", &VornSDKAndroid::OnPay)
        .Method("OnSubmitGameData", &VornSDKAndroid::OnSubmitGameData)
        .Method("OnSubmitGameDataOnExit", &VornSDKAndroid::OnSubmitGameDataOnExit)
        .Method("OnShare", &VornSDKAndroid::OnShare)
        .Method("ShowDragIcon", &VornSDKAndroid::ShowDragIcon)
        .Method("ShowDragIconB", &VornSDKAndroid::ShowDragIconB)
        .Method("HideDragIcon", &VornSDKAndroid::HideDragIcon)
        .Method("InitBrelKf", &VornSDKAndroid::InitBrelKf)
        .Method("ShowBrelKf", &VornSDKAndroid::ShowBrelKf)
        .Method("HideBrelKf", &VornSDKAndroid::HideBrelKf)
        .Method("GetBrelThirdSwitch", &VornSDKAndroid::GetBrelThirdSwitch)
        .Method("SetRegister", &VornSDKAndroid::SetRegister)
        .Method("SetPurchase", &VornSDKAndroid::SetPurchase)
        .Method("SetUserUniqueID", &VornSDKAndroid::SetUserUniqueID)
        .Method("GetPhoneModel", &VornSDKAndroid::GetPhoneModel)
        .Method("GetPhoneSIM", &VornSDKAndroid::GetPhoneSIM)
        .Method("GetPhonCpuUsage", &VornSDKAndroid::GetPhonCpuUsage)
        .Method("GetPhoneMemoryUsage", &VornSDKAndroid::GetPhoneMemoryUsage)
        .Method("GetPhoneDeviceId", &VornSDKAndroid::GetPhoneDeviceId)
        .Method("GetPhoneAndroidId", &VornSDKAndroid::GetPhoneAndroidId)
        .Method("GetPhoneSysVersion", &VornSDKAndroid::GetPhoneSysVersion)
        .Method("IsNotchPhone", &VornSDKAndroid::IsNotchPhone)
        .Method("GetDeviceBrandName", &VornSDKAndroid::GetDeviceBrandName)
        .Method("GetManuFacturerName", &VornSDKAndroid::GetManuFacturerName)
        .Method("GetDeviceRoot", &VornSDKAndroid::GetDeviceRoot)
        .Method("LoadAssetFile", &VornSDKAndroid::LoadAssetFile)
        .Method("CopyAssetFile", &VornSDKAndroid::CopyAssetFile)
        .Method("ExistAssetFile", &VornSDKAndroid::ExistAssetFile)
        .Method("CallAndroidFucV", &VornSDKAndroid::CallAndroidFucV)
        .Method("CallAndroidFucS", &VornSDKAndroid::CallAndroidFucS)
        .Method("CallAndroidFucB", &VornSDKAndroid::CallAndroidFucB);

}  // namespace
}  // namespace lantern
