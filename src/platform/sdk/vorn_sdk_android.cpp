#include "platform/sdk/vorn_sdk_android.h"

#include "core/logger.h"
#include "engine/base/error.h"

namespace lantern {
namespace {

constexpr std::string_view VORNSDK_METHODNAME_INITSDK = "initSDK";
constexpr std::string_view MEVO_ISHOWSDKLOG = "isShowLog";
constexpr std::string_view VORNSDK_METHODNAME_ONLOGININ = "login";
constexpr std::string_view VORNSDK_METHODNAME_ONCHANGEACCOUNT = "changeAccount";
constexpr std::string_view VORNSDK_METHODNAME_BINDACCOUNT = "bindAccount";
constexpr std::string_view VORNSDK_METHODNAME_ISSHOWACCOUNTCENTER = "showAccountCenter";
constexpr std::string_view VORNSDK_METHODNAME_ONLOGOUT = "loginOut";
constexpr std::string_view VORNSDK_METHODNAME_ONEXIT = "exit";
constexpr std::string_view PHONE_RESTARTGAME = "restartApp";
constexpr std::string_view VORNSDK_METHODNAME_ISSUPPORTEXIT = "isSupportExit";
constexpr std::string_view VORNSDK_METHODNAME_ISSUPPORTACCOUNTCENTER = "isSupportAccountCenter";
constexpr std::string_view VORNSDK_METHODNAME_ISSUPPORTLOGINOUT = "isSupportLogout";
constexpr std::string_view VORNSDK_METHODNAME_ONPAY = "pay";
constexpr std::string_view VORNSDK_METHODNAME_ONSUBMITGAMEDATA = "submitUserExtraData";
constexpr std::string_view VORNSDK_METHODNAME_ONSUBMITGAMEDATAONEXIT = "submitUserExtraDataOnExit";
constexpr std::string_view VORNSDK_METHODNAME_ONSHARE = "share";
constexpr std::string_view VORNSDK_METHODNAME_SHOWDRAGICON = "showDragIcon";
constexpr std::string_view VORNSDK_METHODNAME_HIDEDRAGICON = "hideDragIcon";
constexpr std::string_view VORNSDK_METHODNAME_INITKF = "initKf";
constexpr std::string_view VORNSDK_METHODNAME_SHOWKF = "showKf";
constexpr std::string_view VORNSDK_METHODNAME_HIDEKF = "hideKf";
constexpr std::string_view VORNSDK_METHODNAME_GETTHIRDSWITCH = "getThirdSwitch";
constexpr std::string_view ADTRACK_REGISTER = "setRegister";
constexpr std::string_view ADTRACK_PURCHASE = "setPurchase";
constexpr std::string_view ADTRACK_USERUNIQUEID = "setUserUniqueID";
constexpr std::string_view PHONE_MODEL = "getPhoneModel";
constexpr std::string_view PHONE_SIM = "getPhoneSIM";
constexpr std::string_view PHONE_CPUUSAGE = "getCpuUsage";
constexpr std::string_view PHONE_MEMORYUSAGE = "getFreeMemory";
constexpr std::string_view PHONE_GETDEVICEID = "getDeviceId";
constexpr std::string_view PHONE_GETANDROIDID = "getAndroidId";
constexpr std::string_view PHONE_GETSYSVERSION = "getSysVersion";
constexpr std::string_view PHONE_ISNOTCHSCREEN = "isNotchScreen";
constexpr std::string_view PHONE_DEVICEBRANDNAME = "getBrandName";
constexpr std::string_view PHONE_MANUFACTURERNAME = "getManuFacturerName";
constexpr std::string_view PHONE_ISROOTDEVICE = "isRootDevice";
constexpr std::string_view PHONE_READFILEDATA = "readFileDataFromAssets";
constexpr std::string_view PHONE_COPYFILE = "copyFile";
constexpr std::string_view PHONE_ISEXISTFILE = "isExistAssetFile";
constexpr std::string_view PHONE_ANDROIDFUNCV = "androidFunc";
constexpr std::string_view PHONE_ANDROIDFUNCS = "androidFuncs";
constexpr std::string_view PHONE_ANDROIDFUNCB = "androidFuncb";

// Only the types of the arguments: their values may be orders or account data, and logs are uploaded.
void WarnOfFailure(std::string_view context, const std::exception& error, std::string_view methodName,
                   std::span<const JavaValue> param) {
  Logger::Warn(context, error.what(), "methodName：", methodName, "，param：", JavaTypeList(param));
}

}  // namespace

VornSDKAndroid::VornSDKAndroid() : _androidJavaObject(JavaBridge::Get().GetCurrentActivity()) {}

std::shared_ptr<VornSDKAndroid> VornSDKAndroid::Instance() {
  static const auto instance = std::make_shared<VornSDKAndroid>();
  return instance;
}

void VornSDKAndroid::VornSDKCall(std::string_view methodName, Arguments param) {
  try {
    Require(_androidJavaObject).Call(JavaType::Void, methodName, param);
  } catch (const std::exception& error) {
    WarnOfFailure("VornSDKCall Exception：", error, methodName, param);
  }
}

template <class T>
std::optional<T> VornSDKAndroid::VornSDKCallT(std::string_view methodName, Arguments param) {
  try {
    return Require(_androidJavaObject).Call<T>(methodName, param);
  } catch (const std::exception& error) {
    WarnOfFailure("VornSDKCallT Exception：", error, methodName, param);
    return std::nullopt;
  }
}

bool VornSDKAndroid::StartIfSupported(std::string_view question, void (VornSDKAndroid::*start)()) {
  const bool supported = VornSDKCallT<bool>(question).value_or(false);
  if (supported) (this->*start)();
  return supported;
}

void VornSDKAndroid::OnInit() { VornSDKCall(VORNSDK_METHODNAME_INITSDK); }

void VornSDKAndroid::OnIsShowSDKLog(bool isShowLog) { VornSDKCall(MEVO_ISHOWSDKLOG, {isShowLog}); }

void VornSDKAndroid::OnLoginIn() { VornSDKCall(VORNSDK_METHODNAME_ONLOGININ); }

void VornSDKAndroid::OnLoginIn(bool first, bool second) {
  VornSDKCall(VORNSDK_METHODNAME_ONLOGININ, {first, second});
}

void VornSDKAndroid::ChangeAccount(bool first, bool second) {
  VornSDKCall(VORNSDK_METHODNAME_ONCHANGEACCOUNT, {first, second});
}

void VornSDKAndroid::OnBindAccount() { VornSDKCall(VORNSDK_METHODNAME_BINDACCOUNT); }

void VornSDKAndroid::OnShowAccountCenter() { VornSDKCall(VORNSDK_METHODNAME_ISSHOWACCOUNTCENTER); }

void VornSDKAndroid::OnLoginOut() { VornSDKCall(VORNSDK_METHODNAME_ONLOGOUT); }

void VornSDKAndroid::OnExit() { VornSDKCall(VORNSDK_METHODNAME_ONEXIT); }

void VornSDKAndroid::RestartGame() { VornSDKCall(PHONE_RESTARTGAME); }

bool VornSDKAndroid::IsSupportExit() {
  return StartIfSupported(VORNSDK_METHODNAME_ISSUPPORTEXIT, &VornSDKAndroid::OnExit);
}

bool VornSDKAndroid::IsSupportAccountCenter() {
  return StartIfSupported(VORNSDK_METHODNAME_ISSUPPORTACCOUNTCENTER, &VornSDKAndroid::OnShowAccountCenter);
}

bool VornSDKAndroid::IsSupportLoginOut() {
  return StartIfSupported(VORNSDK_METHODNAME_ISSUPPORTLOGINOUT, &VornSDKAndroid::OnLoginOut);
}

void VornSDKAndroid::OnPay(const std::string& jsonStr) { VornSDKCall(VORNSDK_METHODNAME_ONPAY, {jsonStr}); }

void VornSDKAndroid::OnSubmitGameData(const std::string& jsonStr) {
  VornSDKCall(VORNSDK_METHODNAME_ONSUBMITGAMEDATA, {jsonStr});
}

void VornSDKAndroid::OnSubmitGameDataOnExit(const std::string& jsonStr) {
  VornSDKCall(VORNSDK_METHODNAME_ONSUBMITGAMEDATAONEXIT, {jsonStr});
}

void VornSDKAndroid::OnShare(const std::string& jsonStr) {
  VornSDKCall(VORNSDK_METHODNAME_ONSHARE, {jsonStr});
}

void VornSDKAndroid::ShowDragIcon(int posX, int posY) {
  VornSDKCall(VORNSDK_METHODNAME_SHOWDRAGICON, {posX, posY});
}

void VornSDKAndroid::ShowDragIconB(int posX, int posY, bool shake) {
  VornSDKCall(VORNSDK_METHODNAME_SHOWDRAGICON, {posX, posY, shake});
}

void VornSDKAndroid::HideDragIcon() { VornSDKCall(VORNSDK_METHODNAME_HIDEDRAGICON); }

void VornSDKAndroid::InitBrelKf(const std::string& productId) {
  VornSDKCall(VORNSDK_METHODNAME_INITKF, {productId});
}

void VornSDKAndroid::ShowBrelKf(const std::string& userData) {
  VornSDKCall(VORNSDK_METHODNAME_SHOWKF, {userData});
}

void VornSDKAndroid::HideBrelKf() { VornSDKCall(VORNSDK_METHODNAME_HIDEKF); }

int VornSDKAndroid::GetBrelThirdSwitch() {
  return VornSDKCallT<int>(VORNSDK_METHODNAME_GETTHIRDSWITCH).value_or(0);
}

void VornSDKAndroid::SetRegister(const std::string& method, bool is_success) {
  VornSDKCall(ADTRACK_REGISTER, {method, is_success});
}

void VornSDKAndroid::SetPurchase(const std::string& content_type, const std::string& content_name,
                                 const std::string& content_id, int content_num,
                                 const std::string& payment_channel, const std::string& currency,
                                 bool is_success, int currency_amount) {
  VornSDKCall(ADTRACK_PURCHASE, {content_type, content_name, content_id, content_num, payment_channel,
                                 currency, is_success, currency_amount});
}

void VornSDKAndroid::SetUserUniqueID(const std::string& userId) {
  VornSDKCall(ADTRACK_USERUNIQUEID, {userId});
}

std::optional<std::string> VornSDKAndroid::GetPhoneModel() { return VornSDKCallT<std::string>(PHONE_MODEL); }

std::optional<std::string> VornSDKAndroid::GetPhoneSIM() { return VornSDKCallT<std::string>(PHONE_SIM); }

double VornSDKAndroid::GetPhonCpuUsage() { return VornSDKCallT<double>(PHONE_CPUUSAGE).value_or(0); }

int64_t VornSDKAndroid::GetPhoneMemoryUsage() { return VornSDKCallT<int64_t>(PHONE_MEMORYUSAGE).value_or(0); }

std::optional<std::string> VornSDKAndroid::GetPhoneDeviceId() {
  return VornSDKCallT<std::string>(PHONE_GETDEVICEID);
}

std::optional<std::string> VornSDKAndroid::GetPhoneAndroidId() {
  return VornSDKCallT<std::string>(PHONE_GETANDROIDID);
}

std::optional<std::string> VornSDKAndroid::GetPhoneSysVersion() {
  return VornSDKCallT<std::string>(PHONE_GETSYSVERSION);
}

bool VornSDKAndroid::IsNotchPhone() { return VornSDKCallT<bool>(PHONE_ISNOTCHSCREEN).value_or(false); }

std::optional<std::string> VornSDKAndroid::GetDeviceBrandName() {
  return VornSDKCallT<std::string>(PHONE_DEVICEBRANDNAME);
}

std::optional<std::string> VornSDKAndroid::GetManuFacturerName() {
  return VornSDKCallT<std::string>(PHONE_MANUFACTURERNAME);
}

int VornSDKAndroid::GetDeviceRoot() { return VornSDKCallT<bool>(PHONE_ISROOTDEVICE).value_or(false) ? 1 : 0; }

std::optional<std::string> VornSDKAndroid::LoadAssetFile(const std::string& fileName) {
  std::optional<JavaBytes> file = VornSDKCallT<JavaBytes>(PHONE_READFILEDATA, {fileName});
  return file ? std::optional(std::move(file->bytes)) : std::nullopt;
}

bool VornSDKAndroid::CopyAssetFile(const std::string& sourPath, const std::string& destPath) {
  return VornSDKCallT<bool>(PHONE_COPYFILE, {sourPath, destPath}).value_or(false);
}

bool VornSDKAndroid::ExistAssetFile(const std::string& fileName) {
  return VornSDKCallT<bool>(PHONE_ISEXISTFILE, {fileName}).value_or(false);
}

void VornSDKAndroid::CallAndroidFucV(const std::string& param) { VornSDKCall(PHONE_ANDROIDFUNCV, {param}); }

std::optional<std::string> VornSDKAndroid::CallAndroidFucS() {
  return VornSDKCallT<std::string>(PHONE_ANDROIDFUNCS);
}

bool VornSDKAndroid::CallAndroidFucB() { return VornSDKCallT<bool>(PHONE_ANDROIDFUNCB).value_or(false); }

}  // namespace lantern
