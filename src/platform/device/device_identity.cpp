#include "platform/device/device_identity.h"

#include "core/logger.h"
#include "engine/base/error.h"
#include "engine/base/text_util.h"
#include "engine/host/application.h"
#include "platform/device/machine.h"
#include "platform/java/android_utils.h"
#include "platform/sdk/vorn_sdk_android.h"

namespace lantern {
namespace {

constexpr size_t kAdvertisingIdCount = 3;

bool getNotOaids = false;

bool IsMissing(std::string_view id) { return id.empty() || id == "Unknown"; }

std::vector<std::string> UnknownIds() { return std::vector<std::string>(kAdvertisingIdCount, "unknown"); }

// The reply reads "code|oaid|vaid|aaid".
std::vector<std::string> ReadAdvertisingIds(std::string_view reply) {
  Logger::Warn("is support get ids, code==", reply);
  const std::vector<std::string_view> parts = Split(reply, '|', EmptyPieces::Drop);
  if (parts.empty()) return UnknownIds();
  Logger::Warn("is support get ids, code==", parts[0]);
  if (parts[0] == "-1") return UnknownIds();
  if (parts.size() <= kAdvertisingIdCount) throw Error("The reply lacks an id");
  return std::vector<std::string>(parts.begin() + 1, parts.begin() + 1 + kAdvertisingIdCount);
}

}  // namespace

std::string GetDeviceId() {
  std::string id;
  Logger::Guard("GetDeviceId Exception:", [&id] {
    id = VornSDKAndroid::Instance()->GetPhoneDeviceId().value_or("");
    if (IsMissing(id)) id = VornSDKAndroid::Instance()->GetPhoneAndroidId().value_or("");
    if (IsMissing(id)) id = GetDeviceidOaids().front();
  });
  return IsMissing(id) || id == "unknown" ? Machine::GetUniqueIdentifier() : id;
}

std::vector<std::string> GetDeviceidOaids() {
  std::vector<std::string> ids = UnknownIds();
  if (getNotOaids) return ids;
  const std::string reply = AndroidUtils::GetValueByCallJava("getMiit_mdidInfo", "oaid").value_or("");
  getNotOaids = reply.empty() || reply == "unknown" ||
                !Logger::Guard("oaid;  ", [&] { ids = ReadAdvertisingIds(reply); });
  return ids;
}

std::string GetDeviceType() {
  static_assert(Application::kPlatform == 11, "The service knows Android as 2, iOS as 1 and Windows as 3");
  return "2";
}

std::optional<std::string> GetDevice() {
  try {
    return VornSDKAndroid::Instance()->GetDeviceBrandName();
  } catch (const std::exception& error) {
    Logger::Excepation("GetDevice:", error);
    return Machine::GetName();
  }
}

std::string GetCarrierName(std::string_view flag) {
  if (flag == "46000" || flag == "46002") return "中国移动";
  if (flag == "46001") return "中国联通";
  if (flag == "46003") return "中国电信";
  return "unknown";
}

std::string GetNetworkState() {
  switch (Machine::GetReachability()) {
    case Reachability::None: return "无网络连接";
    case Reachability::Carrier: return "数据流量";
    case Reachability::LocalNetwork: return "WIFI";
  }
  return {};
}

}  // namespace lantern
