#include "platform/sdk/sdk_call_back.h"

#include <algorithm>

#include "core/logger.h"
#include "engine/reflect/describe.h"
#include "platform/sdk/sdk_manager.h"

namespace lantern {
namespace {

template <size_t kSize>
struct FunctionName {
  constexpr FunctionName(const char (&name)[kSize]) { std::ranges::copy(name, text); }
  char text[kSize];
};

template <FunctionName kName>
void RelayTo(SDKCallBack&, std::string_view result) {
  SDKCallBack::ComCallBackLuaInterface(kName.text, result);
}

const Kind& kSDKCallBackKind = Describe<SDKCallBack, Component>("SDKCallBack")
                                   .Message("OnInitResult", &RelayTo<"OnInitResult">)
                                   .Message("OnLoginResult", &RelayTo<"OnLoginResult">)
                                   .Message("OnVerifySucResult", &RelayTo<"OnVerifySucResult">)
                                   .Message("OnIAPResult", &RelayTo<"OnIAPSucResult">)
                                   .Message("OnExitResult", &RelayTo<"OnExitResult">)
                                   .Message("OnBindAccountResult", &RelayTo<"OnBindAccountResult">)
                                   .Message("OnReportResult", &RelayTo<"OnReportResult">)
                                   .Message("OnRealNameResult", &RelayTo<"OnRealNameResult">)
                                   .Message("OnRegisterResult", &RelayTo<"OnRegisterResult">)
                                   .Message("OnLogoutResult", &RelayTo<"OnLogoutResult">);

}  // namespace

void SDKCallBack::ComCallBackLuaInterface(std::string_view funcName, std::string_view param) {
  // Only the length: results hold tokens, orders and real names, and logs are uploaded.
  Logger::Info("Vanta", "......CallBack......funcName：", funcName, ", param：", param.size(), " bytes");
  SDKManager::SDKCallBackLuaFunction(funcName, param);
}

}  // namespace lantern
