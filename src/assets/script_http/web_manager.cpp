#include "assets/script_http/web_manager.h"

#include <deque>

#include "assets/script_http/text_encoding.h"
#include "assets/script_http/web_request_helper.h"
#include "engine/reflect/script_value.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {
namespace {

std::deque<std::shared_ptr<PostRequestInfo>> FinishedQueue;

void StartRequest(PostRequestInfo& info) {
  try {
    auto request = std::make_shared<WebRequest>(info.Url, HttpMethod::Post);
    request->SetHeader("Cache-Control", "no-cache");
    request->SetHeader("Content-Type", info.ContentType);
    request->SetTimeout(static_cast<float>(info.Timeout) / 1000);
    request->SetBody(EncodeText(info.Body, info.EncodingName));
    request->Send();
    info.Request = std::move(request);
  } catch (const std::exception& error) {
    info.Error = error.what();
  }
}

Tasklet RunPost(std::shared_ptr<PostRequestInfo> info) {
  StartRequest(*info);
  co_await info->Request;
  if (const std::shared_ptr<WebRequest> request = std::move(info->Request)) {
    if (request->HasFailed()) {
      info->Error = request->GetError();
    } else {
      info->Response = GetReplyText(*request);
    }
  }
  FinishedQueue.push_back(info);
}

}  // namespace

void WebManager::Post(std::string url, std::string body, std::string contentType,
                      PostRequestInfo::Finish onFinish, int timeout, std::string encondingName) {
  StartTasklet(RunPost(std::make_shared<PostRequestInfo>(
      PostRequestInfo{std::move(url), std::move(body), std::move(contentType), timeout,
                      std::move(encondingName), std::move(onFinish)})));
}

void WebManager::Update() {
  if (FinishedQueue.empty()) return;
  const std::shared_ptr<PostRequestInfo> info = std::move(FinishedQueue.front());
  FinishedQueue.pop_front();
  const PostRequestInfo::Finish onFinish = std::exchange(info->OnFinish, nullptr);
  if (onFinish && !IsExpired(onFinish)) onFinish(info);
}

}  // namespace lantern
