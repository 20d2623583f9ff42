// The web requests of scripts and telemetry. Each is reported to its callback once, and then disposed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/http/form.h"
#include "engine/http/web_request.h"

namespace lantern {

// Runs after success and failure alike. It must read what it needs, because the request is disposed next.
using WebRequestCompletion = Callback<void(WebRequest&)>;

// The reply read as UTF-8 without its byte-order mark; a sequence that is not UTF-8 becomes U+FFFD.
std::string GetReplyText(const WebRequest& request);

// A request that is made with `send` false is the caller's to send. Main thread only.
class KVantaWebRequestHelper {
 public:
  using Request = std::shared_ptr<WebRequest>;

  static Request Get(std::string uri, WebRequestCompletion callback, bool send);
  static Request Head(std::string uri, WebRequestCompletion callback, bool send);
  static Request Delete(std::string uri, WebRequestCompletion callback, bool send);
  static Request Put(std::string uri, std::string bodyData, WebRequestCompletion callback, bool send);

  // The whole text is form-encoded, '=' and '&' included.
  static Request Post(std::string uri, std::string_view postData, WebRequestCompletion callback, bool send);
  // Names and values in turn.
  static Request Post_Form(std::string uri, const std::vector<std::string>& forms,
                           WebRequestCompletion callback, bool send);
  static Request Post_Dictionary(std::string uri, const std::map<std::string, std::string>& formFields,
                                 WebRequestCompletion callback, bool send);
  static Request Post_MultipartFormSections(std::string uri, const std::vector<MultipartSection>& sections,
                                            WebRequestCompletion callback, bool send);
  static Request Post_MultipartFormSections_Boundary(std::string uri,
                                                     const std::vector<MultipartSection>& sections,
                                                     std::string boundary, WebRequestCompletion callback,
                                                     bool send);
  // Posts the bytes as they are. When it throws, nothing was sent and the callback never runs.
  static void PostBody(std::string uri, std::string body, std::string contentType, int timeoutSeconds,
                       WebRequestCompletion callback);

  // These give an AssetDownload. Nothing is cached, so a bundle's version or hash never saves a download; and
  // the bytes tell a clip's format.
  static Request GetAssetBundle(std::string uri, uint32_t crc, WebRequestCompletion callback, bool send);
  static Request GetAssetBundle_Version(std::string uri, uint32_t version, uint32_t crc,
                                        WebRequestCompletion callback, bool send);
  static Request GetAssetBundle_Hash(std::string uri, std::string_view hash, uint32_t crc,
                                     WebRequestCompletion callback, bool send);
  static Request GetAudioClip(std::string uri, int type, WebRequestCompletion callback, bool send);
  static Request GetTexture(std::string uri, WebRequestCompletion callback, bool send);
  static Request GetTexture_NonReadable(std::string uri, bool nonReadable, WebRequestCompletion callback,
                                        bool send);

  // Completes the requests that are done. The main loop calls it in every frame.
  static void Update();
  // A completed request still counts until the next Update.
  static int GetRequestCount();
};

}  // namespace lantern
