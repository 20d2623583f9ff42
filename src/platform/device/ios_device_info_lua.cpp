#include "engine/reflect/describe.h"
#include "platform/device/ios_device_info.h"

namespace lantern {
namespace {

const Kind& kIOSDeviceInfoClass = Describe<IOSDeviceInfo>("IOSDeviceInfo")
                                      .Exported()
                                      .Constructor<>()
                                      .Method("IsSupportIsjailbreak", &IOSDeviceInfo::IsSupportIsjailbreak)
                                      .Method("GetCPUUsage", &IOSDeviceInfo::GetCPUUsage)
                                      .Method("GetCPUBusFrequency", &IOSDeviceInfo::GetCPUBusFrequency)
                                      .Method("GetPhoneMemoryUsed", &IOSDeviceInfo::GetPhoneMemoryUsed)
                                      .Method("GetPhoneCarrierName", &IOSDeviceInfo::GetPhoneCarrierName)
                                      .Method("GetPhoneDeviceId", &IOSDeviceInfo::GetPhoneDeviceId)
                                      .Method("GetPhoneVindorId", &IOSDeviceInfo::GetPhoneVindorId)
                                      .Method("GetSystemVersion", &IOSDeviceInfo::GetSystemVersion)
                                      .Method("PhoneIsNotchScreen", &IOSDeviceInfo::PhoneIsNotchScreen)
                                      .Method("GetPhoneBrandName", &IOSDeviceInfo::GetPhoneBrandName)
                                      .Method("CopyTextToClipboard", &IOSDeviceInfo::CopyTextToClipboard)
                                      .Method("OnActiveVantaGameUI", &IOSDeviceInfo::OnActiveVantaGameUI);

}  // namespace
}  // namespace lantern
