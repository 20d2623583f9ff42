// Posts of text in any encoding, whose results reach their callbacks one a frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/callback.h"

namespace lantern {

class WebRequest;

// A finished post has either an Error or a Response.
struct PostRequestInfo {
  using Finish = Callback<void(std::shared_ptr<PostRequestInfo>)>;

  std::string Url;
  std::string Body;
  std::string ContentType;
  int Timeout = 0;  // in milliseconds; 0 or less for none
  std::string EncodingName;
  Finish OnFinish;
  std::shared_ptr<WebRequest> Request;  // while it is in flight
  std::optional<std::string> Error;
  std::optional<std::string> Response;
};

// Main thread only.
class WebManager {
 public:
  // Never throws: every failure ends in one callback. The reply is read as UTF-8.
  static void Post(std::string url, std::string body, std::string contentType,
                   PostRequestInfo::Finish onFinish, int timeout, std::string encondingName);
  // Hands at most one finished post to its callback. The main loop calls it in every frame.
  static void Update();
};

}  // namespace lantern
