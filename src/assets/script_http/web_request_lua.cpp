#include "assets/script_http/asset_download.h"
#include "assets/script_http/web_request_helper.h"
#include "engine/audio/audio_clip.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/reflect/describe.h"
#include "engine/render/texture.h"

namespace lantern {
namespace {

// A script may keep a request past its callback, after which its reply is gone.
WebRequest& Live(WebRequest& request) {
  if (request.IsDisposed()) throw Error("The web request has been disposed");
  return request;
}

template <auto kMember, class... Args>
auto Use(WebRequest& request, Args... args) {
  return std::invoke(kMember, Live(request), std::move(args)...);
}

std::optional<std::string> GetError(const WebRequest& request) {
  return request.HasFailed() ? std::optional(request.GetError()) : std::nullopt;
}

template <class T>
Ref<T> GetAsset(const WebRequest& request) {
  const auto* download = dynamic_cast<const AssetDownload*>(&request);
  return download && download->GetAsset() ? download->GetAsset()->As<T>() : nullptr;
}

std::shared_ptr<MultipartSection> NewSection(std::string name, std::string data, std::string fileName,
                                             std::string contentType) {
  return std::make_shared<MultipartSection>(
      MultipartSection{std::move(name), std::move(data), std::move(fileName), std::move(contentType)});
}

const Kind& kWebRequestClass =
    Describe<WebRequest>("WebRequest")
        .ReadOnly("url", &Use<&WebRequest::GetUrl>)
        .ReadOnly("method", &Use<&WebRequest::GetMethodName>)
        .Derived("body", &Use<&WebRequest::GetBody>, &Use<&WebRequest::SetBody, std::string>)
        .Derived("timeout", &Use<&WebRequest::GetTimeout>, &Use<&WebRequest::SetTimeout, float>)
        .Method("SetHeader", &Use<&WebRequest::SetHeader, std::string, std::string>)
        .Method("Send", &Use<&WebRequest::Send>)
        .Method("Dispose", &WebRequest::Dispose)
        .ReadOnly("isDone", &Use<&WebRequest::IsDone>)
        .ReadOnly("status", &Use<&WebRequest::GetStatus>)
        .ReadOnly("isNetworkError", &Use<&WebRequest::IsNetworkError>)
        .ReadOnly("isHttpError", &Use<&WebRequest::IsHttpError>)
        .ReadOnly("error", &Use<&GetError>)
        .ReadOnly("progress", &Use<&WebRequest::GetProgress>)
        .ReadOnly("bytesReceived", &Use<&WebRequest::GetReceivedBytes>)
        .ReadOnly("text", &Use<&GetReplyText>)
        .ReadOnly("bytes", &Use<&WebRequest::GetReply>)
        .ReadOnly("assetBundle", &Use<&GetAsset<AssetBundle>>)
        .ReadOnly("audioClip", &Use<&GetAsset<AudioClip>>)
        .ReadOnly("texture", &Use<&GetAsset<Texture>>);

const Kind& kMultipartSectionClass = Describe<MultipartSection>("MultipartSection")
                                         .Exported()
                                         .Record()
                                         .Static("New", &NewSection, Defaults(nullptr, nullptr))
                                         .Field("name", &MultipartSection::name)
                                         .Field("data", &MultipartSection::data)
                                         .Field("fileName", &MultipartSection::fileName)
                                         .Field("contentType", &MultipartSection::contentType);

}  // namespace
}  // namespace lantern
