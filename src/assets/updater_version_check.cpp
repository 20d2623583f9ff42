// Asking the server for its main version.
#include <chrono>

#include <nlohmann/json.hpp>

#include "assets/asset_platform.h"
#include "assets/file_helper.h"
#include "assets/loading_view.h"
#include "assets/updater.h"
#include "core/api_request.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/number_text.h"
#include "engine/http/web_request.h"

namespace lantern {

struct VersionReply {
  std::string text;
  bool succeeded = false;
};

namespace {

constexpr int kAttemptsBeforeDialog = 8;
constexpr float kRetryPause = 1;
constexpr std::chrono::seconds kTimeout(20);

Tasklet RequestByApi(std::string data, VersionReply& reply) {
  // The attempt's own, so that an answer after the time-out goes nowhere.
  const auto answer = std::make_shared<std::optional<VersionReply>>();
  const WebRequestCallback requestCallback = [answer](const std::string& text, bool succeeded) {
    *answer = VersionReply{text, succeeded};
  };
  ApiRequest::SendApiRequest(Services::GetGameConfigValue("ApiConfig"), data, requestCallback);

  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  while (!*answer && std::chrono::steady_clock::now() < deadline) co_await NextFrame();
  reply = answer->value_or(VersionReply());
}

// A number does in place of its text.
std::string TextAt(const nlohmann::json& object, std::string_view key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return {};
  return found->is_number() ? found->dump() : found->get<std::string>();
}

int IntegerAt(const nlohmann::json& object, std::string_view key) {
  const std::optional<int> number = ParseInt(TextAt(object, key));
  if (!number) throw Error("\"{}\" is not a number", key);
  return *number;
}

}  // namespace

Tasklet KUpdater::CheckMainVersion() {
  Logger::Info("Check main version ... ");
  _loader->RecoverVersions();
  _currentMainVersion = _loader->GetMainVersion();
  _currentAppVersion = _loader->GetAppVersion();
  if (_currentMainVersion > 0) _versionTips = "当前版本： " + GetVersionText();
  _loadingTips = "正在检查游戏版本 ... ";

  VersionReply reply;
  for (int attempt = 1;; ++attempt) {
    const std::string request = KFileHelper::GetMainVersionRequest();
    Logger::Warn("request ", request);
    if (ApiRequest::UseApiRequest()) {
      co_await RequestByApi(request, reply);
    } else {
      co_await RequestByUrl(request, reply);
    }
    if (reply.succeeded) break;

    if (attempt % kAttemptsBeforeDialog == 0) co_await WaitForConfirmation();
    Logger::Warn("request main version failed: ", Logger::Excerpt(reply.text));
    co_await Seconds(kRetryPause);
  }

  Logger::Warn("set main version ", Logger::Excerpt(reply.text));
  ReadAnnouncement(reply.text);
  if (_announcedVersion != _currentMainVersion) _showLoadingProgress = true;
  if (_announcedVersion != 0) co_return LoadVersions();
  co_await NextFrame();
  OnUpdateCompleted();
}

Tasklet KUpdater::RequestByUrl(std::string url, VersionReply& reply) {
  const auto request = std::make_shared<WebRequest>(std::move(url));
  request->SetTimeout(kTimeout.count());
  request->Send();
  _getloadingProgress = [request] { return request->GetProgress(); };
  co_await request;
  reply.text = request->TakeReply();
  reply.succeeded = !request->HasFailed();
}

Tasklet KUpdater::WaitForConfirmation() {
  const bool wasWaiting = _loadingView && _loadingView->IsWaitPanelShown();
  if (wasWaiting) _loadingView->ShowWaitPanel(false);
  _pauseCheckVersion = true;
  ShowNetworkAnomalyView(Callback<void()>(this, &KUpdater::ResumeCheck));
  while (_pauseCheckVersion) co_await NextFrame();
  if (wasWaiting && _loadingView) _loadingView->ShowWaitPanel(true);
}

void KUpdater::ReadAnnouncement(const std::string& reply) {
  const std::optional<int> number = ParseInt(reply);
  _announcedVersion = number.value_or(0);
  if (number) return;
  try {
    if (ApplyGameVersion(reply)) return;
  } catch (const std::exception& error) {
    Logger::Error("Main version parse failed:", Logger::Excerpt(error.what()));
  }
  _loadingTips = "获取主版本失败";
  _showLoadingProgress = true;
  _getloadingProgress = nullptr;
}

// False when the server has no version to offer. What precedes a bad field stays applied.
bool KUpdater::ApplyGameVersion(const std::string& json) {
  const nlohmann::json gameVersion = nlohmann::json::parse(json);
  if (!gameVersion.is_object()) throw Error("the reply is neither a version nor an object");
  if (gameVersion.contains("code") && IntegerAt(gameVersion, "code") != 0) return false;

  KFileHelper::SetResHost(TextAt(gameVersion, "pcp"));
  _announcedVersion = IntegerAt(gameVersion, "pcv");
  _appUpdateMode = TextAt(gameVersion, "ptv");
  AssetPlatform::Get().setKf(IntegerAt(gameVersion, "kf"));
  return true;
}

}  // namespace lantern
