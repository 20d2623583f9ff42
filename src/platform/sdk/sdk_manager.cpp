#include "platform/sdk/sdk_manager.h"

#include "assets/script_http/web_request_helper.h"
#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "engine/base/string_map.h"
#include "engine/host/application.h"
#include "engine/host/screen.h"
#include "platform/crash/crash_guard.h"
#include "platform/device/ios_device_info.h"
#include "platform/sdk/vorn_sdk_android.h"
#include "platform/voice/game_voice_manager.h"

namespace lantern {
namespace {

constexpr std::string_view CallBackObjectName = "SdkControlManager";
constexpr float kQuitDelay = 10;

// The callback name of each pending post, by its URL as the script gave it.
StringMap<std::string> callBackFuncDic;

void CallScripts(std::string_view context, std::string_view methodName,
                 std::optional<std::string_view> argument) {
  const std::shared_ptr<LuaManager> luaManager = Services::luaManager;
  if (!luaManager) return;
  Logger::Guard(context, [&] { luaManager->CallTableFunction(CallBackObjectName, methodName, argument); });
}

void WebPostRequestRespond(WebRequest& webRequest) {
  // Unregistered first, so that the script can post again from its handler.
  const auto pending = callBackFuncDic.extract(webRequest.GetUrl());
  const std::string text = webRequest.HasFailed() ? webRequest.GetError() : GetReplyText(webRequest);
  Logger::Error(text);
  const std::string result = fmt::format("{}|{}", pending ? pending.mapped() : "default", text);
  SDKManager::SDKCallBackLuaFunction("WebPostRequestResult", result);
}

Tasklet DelayQuit() {
  Logger::Warn("wait quit game ...");
  co_await Seconds(kQuitDelay);
  Logger::Warn("quit game ...");
  Application::Quit();
}

}  // namespace

void SDKManager::CacheDeviceOriginalResolution() {
  DeviceScreenWidth = Screen::GetWidth();
  DeviceScreenHeight = Screen::GetHeight();
}

std::shared_ptr<IOSDeviceInfo> SDKManager::GetIosDeviceInfo() {
  static const auto iosDeviceInfo = std::make_shared<IOSDeviceInfo>();
  return iosDeviceInfo;
}

std::shared_ptr<CrashGuard> SDKManager::GetCrashGuardInstance() {
  static const auto crashGuard = std::make_shared<CrashGuard>();
  return crashGuard;
}

void SDKManager::SDKCallBackLuaFunction(std::string_view methodName, std::optional<std::string_view> param) {
  CallScripts("SDKCallBackLuaFunction Exception：", methodName, param);
}

void SDKManager::UpLoadSDKGameLog(std::string_view methodName, std::optional<std::string_view> stepNum) {
  CallScripts("UpLoadSDKGameLog Exception：", methodName, stepNum);
}

void SDKManager::SendWebPostRequest(const std::string& url, std::string param, std::string contentType,
                                    std::string callBackFunc, int timeout, bool) {
  if (callBackFuncDic.contains(url)) return;
  Logger::Guard("SendWebPostRequest Exception：", [&] {
    KVantaWebRequestHelper::PostBody(url, std::move(param), std::move(contentType), timeout,
                                     &WebPostRequestRespond);
    callBackFuncDic[url] = callBackFunc.empty() ? "unknown" : std::move(callBackFunc);
  });
}

void SDKManager::RestartGame() {
  Logger::Warn("restart game ...");
  Logger::Guard("restart game", [] { VornSDKAndroid::Instance()->RestartGame(); });
  Logger::Warn("restart failed, turn to quit game ...");
  Services::CreateTasklet(DelayQuit());
}

void SDKManager::ForceStopRecord() {
  GameVoiceManager::Instance()->CallBackLuaPort("ForceStopRecordOperator", "over");
}

}  // namespace lantern
