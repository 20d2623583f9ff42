// Sends the day's log files to a server.
#pragma once

#include <optional>
#include <string>

#include "engine/base/callback.h"

namespace lantern {

// The reply text, or nothing when the upload failed or took too long. The flag is always false.
using UploadCallback = Callback<void(const std::optional<std::string>&, bool)>;

// Posts `data` as a length-prefixed text, followed by the packed files. Without `data` nothing is sent.
void UploadLogs(std::string url, std::optional<std::string> data, UploadCallback callback);

}  // namespace lantern
