#include "core/api_request.h"

#include "core/k_utils.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/http/web_request.h"
#include "engine/reflect/script_value.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

std::string Envelope(std::string_view type, std::string_view data) {
  return fmt::format(R"({{"type": "{}", "data":{} }})", type, data);
}

// The same operation scrambles and unscrambles.
std::string ApplyToken(std::string bytes) {
  if (!ApiRequest::apiToken.empty()) KUtils::Encrypt(ApiRequest::apiToken, bytes);
  return bytes;
}

Tasklet GetWWWRequest(std::string url, WebRequestCallback callback, std::optional<std::string> data) {
  const auto request = std::make_shared<WebRequest>(url, data ? HttpMethod::Post : HttpMethod::Get);
  if (data) {
    request->SetBody(ApplyToken(std::move(*data)));
    request->SetHeader("Content-Type", "application/x-www-form-urlencoded");
  }
  request->Send();
  // The answer never comes inside the call that asks, not even for a bad URL.
  co_await NextFrame();
  // Once the scripts that asked are gone, so is the reason to wait: a server that stalls would otherwise hold
  // the connection open through every later restart. Dropping the request closes it.
  while (!request->IsDone()) {
    if (callback && IsExpired(callback)) co_return;
    co_await NextFrame();
  }

  std::string reply;
  if (request->HasFailed()) {
    Logger::Error("request WWW failed, URL: ", url, ", error: ", request->GetError());
  } else {
    reply = ToValidUtf8(data ? ApplyToken(request->TakeReply()) : request->TakeReply());
  }
  if (callback && !IsExpired(callback)) callback(reply, !request->HasFailed());
}

}  // namespace

void ApiRequest::SendWWWRequest(std::string url, std::optional<std::string> data,
                                WebRequestCallback callback) {
  Services::CreateTasklet(GetWWWRequest(std::move(url), std::move(callback), std::move(data)));
}

void ApiRequest::SendApiRequest(std::string_view type, std::string_view data, WebRequestCallback callback) {
  SendWWWRequest(apiHost, Envelope(type, data), std::move(callback));
}

void ApiRequest::SendLogApiRequest(std::string_view type, std::string_view data,
                                   WebRequestCallback callback) {
  if (apiLogHost.empty()) apiLogHost = apiHost;
  SendWWWRequest(apiLogHost, Envelope(type, data), std::move(callback));
}

}  // namespace lantern
