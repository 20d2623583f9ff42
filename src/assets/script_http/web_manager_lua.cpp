#include "assets/script_http/web_manager.h"
#include "engine/http/web_request.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

constexpr int kDefaultTimeout = 60000;

const Kind& kWebManagerClass = Describe<WebManager>("WebManager")
                                   .Exported()
                                   .Static("Post", &WebManager::Post, Defaults(kDefaultTimeout, "utf-8"))
                                   .Static("Update", &WebManager::Update);

const Kind& kPostRequestInfoClass = Describe<PostRequestInfo>("PostRequestInfo")
                                        .ReadOnly("Url", &PostRequestInfo::Url)
                                        .ReadOnly("Body", &PostRequestInfo::Body)
                                        .ReadOnly("ContentType", &PostRequestInfo::ContentType)
                                        .ReadOnly("Timeout", &PostRequestInfo::Timeout)
                                        .ReadOnly("EncodingName", &PostRequestInfo::EncodingName)
                                        .ReadOnly("OnFinish", &PostRequestInfo::OnFinish)
                                        .ReadOnly("Request", &PostRequestInfo::Request)
                                        .ReadOnly("Error", &PostRequestInfo::Error)
                                        .ReadOnly("Response", &PostRequestInfo::Response);

}  // namespace
}  // namespace lantern
