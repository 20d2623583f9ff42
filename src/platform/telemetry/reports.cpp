#include "platform/telemetry/reports.h"

#include "core/api_request.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/host/preferences.h"
#include "platform/telemetry/game_log_queue.h"
#include "platform/telemetry/record.h"

namespace lantern {
namespace {

constexpr std::string_view kInstallKey = "installMevoApp";
constexpr std::string_view kReportContext = "ReportGameLog Exception：";

std::string GetTypeWord(std::string_view key, const char* fallback) {
  const std::string word = Services::GetGameConfigValue(key);
  return word.empty() ? fallback : word;
}

// False when there is nowhere to send it. `title` opens the log line of the API's answer.
bool Send(const std::string& type, const GameLogRecord& record, const std::string& title) {
  if (ApiRequest::UseApiRequest()) {
    ApiRequest::SendLogApiRequest(type, ToJson(record), [title](const std::string& reply, bool ok) {
      Logger::Info(title, ", result: ", Logger::Excerpt(reply), ", ok: ", ok);
    });
    return true;
  }
  const std::string gameLogUrl = Services::GetGameConfigValue("GameLogURL");
  if (!gameLogUrl.empty()) CheckAndAddLogList(gameLogUrl + type, ToQueryString(record));
  return !gameLogUrl.empty();
}

}  // namespace

void ReportInitGameLog() {
  Logger::Guard("ReportInitGameLog Exception：", [] {
    if (!Preferences::HasKey(kInstallKey)) {
      Preferences::SetString(kInstallKey, "true");
      ReportAppGameInitLog(GetTypeWord("InitApp", "install"));
    }
    ReportAppGameInitLog(GetTypeWord("StartApp", "startup"));
    ReportGameLog("1001");
  });
}

void ReportAppGameInitLog(const std::string& urlParam) {
  Logger::Guard(kReportContext, [&] {
    if (!Send(urlParam, MakeDeviceRecord(), "report app game init log")) {
      Logger::Warn("ReportAppGameInitLog gameLogUrl Is NULL");
    }
  });
}

void ReportGameLog(const std::string& stepNumId) {
  Logger::Guard(kReportContext, [&] {
    Send(GetTypeWord("GameConverstep", "converstep"), MakeStepRecord(stepNumId),
         "report game log, stepNumId：" + stepNumId);
  });
}

}  // namespace lantern
