// Posts telemetry records one at a time, in order, and tries each at most four times. It outlives restarts.
#pragma once

#include <string>

namespace lantern {

// With `isFreshTimeOut`, `timeOut` becomes the time-out of every later post, in seconds.
void CheckAndAddLogList(std::string url, std::string gameLog, int timeOut = 0, bool isFreshTimeOut = false);

// Posts once, past the queue, and logs the outcome.
void SendPostRequest(const std::string& url, const std::string& gameLog, const std::string& contentType);

}  // namespace lantern
