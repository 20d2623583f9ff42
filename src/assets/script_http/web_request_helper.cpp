#include "assets/script_http/web_request_helper.h"

#include "assets/script_http/asset_download.h"
#include "core/logger.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/frame.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/bundle_contents.h"
#include "engine/reflect/script_value.h"
#include "engine/render/image_file.h"
#include "engine/render/texture.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

using Request = KVantaWebRequestHelper::Request;

constexpr char kFormType[] = "application/x-www-form-urlencoded";

struct KVantaWebRequestInfo {
  Request request;  // null once it is released
  WebRequestCompletion onComplete;
};

std::vector<KVantaWebRequestInfo> requestList;

const ShutdownHook kDropRequests([] { requestList.clear(); });

Request Register(Request request, WebRequestCompletion callback, bool send) {
  if (send) request->Send();
  requestList.push_back({request, std::move(callback)});
  return request;
}

Request MakeUpload(std::string uri, HttpMethod method, std::string body, std::string contentType) {
  auto request = std::make_shared<WebRequest>(std::move(uri), method);
  request->SetBody(std::move(body));
  request->SetHeader("Content-Type", std::move(contentType));
  return request;
}

Request PostFields(std::string uri, const FormFields& fields, WebRequestCompletion callback, bool send) {
  return Register(MakeUpload(std::move(uri), HttpMethod::Post, EncodeForm(fields), kFormType),
                  std::move(callback), send);
}

Request Download(std::string uri, AssetDownload::Decoder decode, WebRequestCompletion callback, bool send) {
  return Register(std::make_shared<AssetDownload>(std::move(uri), std::move(decode)), std::move(callback),
                  send);
}

void Complete(KVantaWebRequestInfo info) {
  WebRequest& request = *info.request;
  if (request.IsDisposed()) return;
  if (request.HasFailed()) {
    Logger::Error("VantaWebRequest Error, Url:", request.GetUrl(), ", Error:", request.GetError());
  }
  if (info.onComplete && !IsExpired(info.onComplete)) {
    Logger::Guard("vanta web request helper complete", [&] { info.onComplete(request); });
  }
  Logger::Guard("vanta web request helper dispose", [&] { request.Dispose(); });
}

// A request whose scripts are gone stops, so that a server that stalls holds no connection through every
// later restart.
bool IsOrphaned(const KVantaWebRequestInfo& info) {
  return info.request && !info.request->IsDone() && info.onComplete && IsExpired(info.onComplete);
}

}  // namespace

std::string GetReplyText(const WebRequest& request) {
  std::string_view text = request.GetReply();
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return ToValidUtf8(text);
}

Request KVantaWebRequestHelper::Get(std::string uri, WebRequestCompletion callback, bool send) {
  return Register(std::make_shared<WebRequest>(std::move(uri), HttpMethod::Get), std::move(callback), send);
}

Request KVantaWebRequestHelper::Head(std::string uri, WebRequestCompletion callback, bool send) {
  return Register(std::make_shared<WebRequest>(std::move(uri), HttpMethod::Head), std::move(callback), send);
}

Request KVantaWebRequestHelper::Delete(std::string uri, WebRequestCompletion callback, bool send) {
  return Register(std::make_shared<WebRequest>(std::move(uri), HttpMethod::Delete), std::move(callback),
                  send);
}

Request KVantaWebRequestHelper::Put(std::string uri, std::string bodyData, WebRequestCompletion callback,
                                    bool send) {
  Request request =
      MakeUpload(std::move(uri), HttpMethod::Put, std::move(bodyData), "application/octet-stream");
  return Register(std::move(request), std::move(callback), send);
}

Request KVantaWebRequestHelper::Post(std::string uri, std::string_view postData,
                                     WebRequestCompletion callback, bool send) {
  Request request = MakeUpload(std::move(uri), HttpMethod::Post, FormEncode(postData), kFormType);
  return Register(std::move(request), std::move(callback), send);
}

Request KVantaWebRequestHelper::Post_Form(std::string uri, const std::vector<std::string>& forms,
                                          WebRequestCompletion callback, bool send) {
  if (forms.size() % 2 != 0) Logger::Error("Post_Form Error, forms.Length <= i + 1)");
  FormFields fields;
  for (size_t i = 0; i + 1 < forms.size(); i += 2) fields.emplace_back(forms[i], forms[i + 1]);
  return PostFields(std::move(uri), fields, std::move(callback), send);
}

Request KVantaWebRequestHelper::Post_Dictionary(std::string uri,
                                                const std::map<std::string, std::string>& formFields,
                                                WebRequestCompletion callback, bool send) {
  return PostFields(std::move(uri), FormFields(formFields.begin(), formFields.end()), std::move(callback),
                    send);
}

Request KVantaWebRequestHelper::Post_MultipartFormSections(std::string uri,
                                                           const std::vector<MultipartSection>& sections,
                                                           WebRequestCompletion callback, bool send) {
  return Post_MultipartFormSections_Boundary(std::move(uri), sections, {}, std::move(callback), send);
}

Request KVantaWebRequestHelper::Post_MultipartFormSections_Boundary(
    std::string uri, const std::vector<MultipartSection>& sections, std::string boundary,
    WebRequestCompletion callback, bool send) {
  if (boundary.empty()) boundary = MakeRandomBoundary();
  Request request = MakeUpload(std::move(uri), HttpMethod::Post, EncodeMultipart(sections, boundary),
                               "multipart/form-data; boundary=" + boundary);
  return Register(std::move(request), std::move(callback), send);
}

void KVantaWebRequestHelper::PostBody(std::string uri, std::string body, std::string contentType,
                                      int timeoutSeconds, WebRequestCompletion callback) {
  Request request = MakeUpload(std::move(uri), HttpMethod::Post, std::move(body), std::move(contentType));
  request->SetTimeout(static_cast<float>(timeoutSeconds));
  Register(std::move(request), std::move(callback), true);
}

Request KVantaWebRequestHelper::GetAssetBundle(std::string uri, uint32_t crc, WebRequestCompletion callback,
                                               bool send) {
  const auto decode = [crc](const std::string& fileName, const std::string& bytes) -> AssetDownload::Maker {
    // What the reading throws is logged as the bundle is opened, on the main thread.
    std::function<BundleContents()> read;
    try {
      read = [contents = std::make_shared<BundleContents>(BundleContents::Read(fileName, bytes, crc))] {
        return std::move(*contents);
      };
    } catch (const std::exception&) {
      read = [error = std::current_exception()]() -> BundleContents { std::rethrow_exception(error); };
    }
    return [fileName, read = std::move(read)]() -> Ref<Asset> {
      Ref<AssetBundle> bundle = AssetBundle::Open(fileName, read);
      if (!bundle) throw Error("The reply is no bundle, or fails its CRC");
      return bundle;
    };
  };
  return Download(std::move(uri), decode, std::move(callback), send);
}

Request KVantaWebRequestHelper::GetAssetBundle_Version(std::string uri, uint32_t, uint32_t crc,
                                                       WebRequestCompletion callback, bool send) {
  return GetAssetBundle(std::move(uri), crc, std::move(callback), send);
}

Request KVantaWebRequestHelper::GetAssetBundle_Hash(std::string uri, std::string_view, uint32_t crc,
                                                    WebRequestCompletion callback, bool send) {
  return GetAssetBundle(std::move(uri), crc, std::move(callback), send);
}

Request KVantaWebRequestHelper::GetAudioClip(std::string uri, int, WebRequestCompletion callback, bool send) {
  const auto decode = [](const std::string& fileName, const std::string& bytes) -> AssetDownload::Maker {
    return [fileName, samples = std::make_shared<AudioSamples>(DecodeAudio(bytes, fileName))] {
      return AudioClip::Create(std::move(*samples), fileName);
    };
  };
  return Download(std::move(uri), decode, std::move(callback), send);
}

Request KVantaWebRequestHelper::GetTexture(std::string uri, WebRequestCompletion callback, bool send) {
  const auto decode = [](const std::string& fileName, const std::string& bytes) -> AssetDownload::Maker {
    return [fileName, bitmap = std::make_shared<Bitmap>(DecodeImage(bytes, fileName))] {
      return Texture::Create(std::move(*bitmap), fileName);
    };
  };
  return Download(std::move(uri), decode, std::move(callback), send);
}

// Every texture gives up its copy in memory when it is first drawn, which is all that `nonReadable` is for.
Request KVantaWebRequestHelper::GetTexture_NonReadable(std::string uri, bool, WebRequestCompletion callback,
                                                       bool send) {
  return GetTexture(std::move(uri), std::move(callback), send);
}

void KVantaWebRequestHelper::Update() {
  for (KVantaWebRequestInfo& info : requestList) {
    if (IsOrphaned(info)) std::exchange(info, {}).request->Dispose();
  }
  std::erase_if(requestList, [](const KVantaWebRequestInfo& info) { return !info.request; });
  // By index, because a callback may add requests and may call Update itself.
  for (size_t i = 0; i < requestList.size(); ++i) {
    if (requestList[i].request && requestList[i].request->IsDone())
      Complete(std::exchange(requestList[i], {}));
  }
}

int KVantaWebRequestHelper::GetRequestCount() { return static_cast<int>(requestList.size()); }

}  // namespace lantern
