// The telemetry reports. With an API host they go through the log API, and otherwise to GameLogURL. None
// throws.
#pragma once

#include <string>

namespace lantern {

// The install report, once for each installation; then the start-up report and step "1001".
void ReportInitGameLog();
// A device record under a type word.
void ReportAppGameInitLog(const std::string& urlParam);
void ReportGameLog(const std::string& stepNumId);

}  // namespace lantern
