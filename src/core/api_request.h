// HTTP exchanges with the game's own servers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/callback.h"

namespace lantern {

// The reply text, which is "" after a failure, and whether the request succeeded.
using WebRequestCallback = Callback<void(const std::string&, bool)>;

// A request outlives a restart. Callbacks may be null, and run on the main thread.
class ApiRequest {
 public:
  // The settings of cfg.txt. With a token, bodies and their replies travel scrambled.
  static inline std::string apiHost;
  static inline std::string apiLogHost;
  static inline std::string apiToken;

  static bool UseApiRequest() { return !apiHost.empty(); }

  // A POST of `data`; without it a GET.
  static void SendWWWRequest(std::string url, std::optional<std::string> data, WebRequestCallback callback);
  // These post the type word and the JSON text in an envelope, both unescaped.
  static void SendApiRequest(std::string_view type, std::string_view data, WebRequestCallback callback);
  static void SendLogApiRequest(std::string_view type, std::string_view data, WebRequestCallback callback);
};

}  // namespace lantern
