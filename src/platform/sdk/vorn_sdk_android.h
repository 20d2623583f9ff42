// The bridge to the publisher's SDK on the Java side. Results that come later reach SDKCallBack.
#pragma once

#include <initializer_list>

#include "platform/java/java_bridge.h"

namespace lantern {

// No operation throws: a failed call is logged as a warning and gives false, 0 or nothing. Main thread only.
class VornSDKAndroid {
 public:
  VornSDKAndroid();
  static std::shared_ptr<VornSDKAndroid> Instance();

  // Initialisation, account and exit.
  void OnInit();
  void OnIsShowSDKLog(bool isShowLog);
  void OnLoginIn();
  void OnLoginIn(bool first, bool second);
  void ChangeAccount(bool first, bool second);
  void OnBindAccount();
  void OnShowAccountCenter();
  void OnLoginOut();
  void OnExit();
  void RestartGame();

  // These also start the feature when the SDK offers it.
  bool IsSupportExit();
  bool IsSupportAccountCenter();
  bool IsSupportLoginOut();

  // Payment, role data and sharing.
  void OnPay(const std::string& jsonStr);
  void OnSubmitGameData(const std::string& jsonStr);
  void OnSubmitGameDataOnExit(const std::string& jsonStr);
  void OnShare(const std::string& jsonStr);

  // The floating icon and customer service.
  void ShowDragIcon(int posX, int posY);
  void ShowDragIconB(int posX, int posY, bool shake);
  void HideDragIcon();
  void InitBrelKf(const std::string& productId);
  void ShowBrelKf(const std::string& userData);
  void HideBrelKf();
  int GetBrelThirdSwitch();

  // Reports for advertising attribution.
  void SetRegister(const std::string& method, bool is_success);
  void SetPurchase(const std::string& content_type, const std::string& content_name,
                   const std::string& content_id, int content_num, const std::string& payment_channel,
                   const std::string& currency, bool is_success, int currency_amount);
  void SetUserUniqueID(const std::string& userId);

  // The device. Its "memory usage" is the free memory, in bytes.
  std::optional<std::string> GetPhoneModel();
  std::optional<std::string> GetPhoneSIM();
  double GetPhonCpuUsage();
  int64_t GetPhoneMemoryUsage();
  std::optional<std::string> GetPhoneDeviceId();
  std::optional<std::string> GetPhoneAndroidId();
  std::optional<std::string> GetPhoneSysVersion();
  bool IsNotchPhone();
  std::optional<std::string> GetDeviceBrandName();
  std::optional<std::string> GetManuFacturerName();
  int GetDeviceRoot();

  // Packaged files, named from the package's asset folder.
  std::optional<std::string> LoadAssetFile(const std::string& fileName);
  bool CopyAssetFile(const std::string& sourPath, const std::string& destPath);
  bool ExistAssetFile(const std::string& fileName);

  // Hooks for whatever the scripts and the Java side agree on.
  void CallAndroidFucV(const std::string& param);
  std::optional<std::string> CallAndroidFucS();
  bool CallAndroidFucB();

 private:
  using Arguments = std::initializer_list<JavaValue>;

  void VornSDKCall(std::string_view methodName, Arguments param = {});
  template <class T>
  std::optional<T> VornSDKCallT(std::string_view methodName, Arguments param = {});
  bool StartIfSupported(std::string_view question, void (VornSDKAndroid::*start)());

  std::shared_ptr<JavaObject> _androidJavaObject;
};

}  // namespace lantern
