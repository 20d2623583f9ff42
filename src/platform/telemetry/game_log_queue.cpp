#include "platform/telemetry/game_log_queue.h"

#include <deque>

#include "assets/script_http/web_request_helper.h"
#include "core/logger.h"

namespace lantern {
namespace {

constexpr int kMaxSends = 4;
// The service expects this, although the records are query strings.
constexpr char kContentType[] = "application/json";

struct GameLogData {
  std::string url;
  std::string data;
  int sendNum = 0;
};

// Its first record is in flight.
std::deque<GameLogData> gameLogQueue;
int timeOutSeconds = 60;

// False when the request could not be started; `onComplete` then never runs.
bool Post(const std::string& url, const std::string& gameLog, const std::string& contentType,
          WebRequestCompletion onComplete) {
  Logger::Info("GameLogData：url= ", url, ",gameLog= ", gameLog);
  return Logger::Guard("SendPostRequest Exception：", [&] {
    KVantaWebRequestHelper::PostBody(url, gameLog, contentType, timeOutSeconds, std::move(onComplete));
  });
}

void LogOutcome(WebRequest& webRequest) {
  if (webRequest.HasFailed()) {
    Logger::Error(webRequest.GetError());
  } else {
    Logger::Info(Logger::Excerpt(GetReplyText(webRequest)));
  }
}

void GameLogRespond(WebRequest& webRequest);

void CheckAndSendNextGameLog() {
  while (!gameLogQueue.empty()) {
    GameLogData& first = gameLogQueue.front();
    if (first.sendNum++ == kMaxSends) {
      gameLogQueue.pop_front();
    } else if (Post(first.url, first.data, kContentType, &GameLogRespond)) {
      return;
    }
  }
}

void GameLogRespond(WebRequest& webRequest) {
  LogOutcome(webRequest);
  if (!webRequest.HasFailed()) gameLogQueue.pop_front();
  CheckAndSendNextGameLog();
}

}  // namespace

void CheckAndAddLogList(std::string url, std::string gameLog, int timeOut, bool isFreshTimeOut) {
  if (isFreshTimeOut) timeOutSeconds = timeOut;
  gameLogQueue.push_back({std::move(url), std::move(gameLog)});
  if (gameLogQueue.size() == 1) CheckAndSendNextGameLog();
}

void SendPostRequest(const std::string& url, const std::string& gameLog, const std::string& contentType) {
  Post(url, gameLog, contentType, &LogOutcome);
}

}  // namespace lantern
