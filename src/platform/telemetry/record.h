// The fields of a telemetry record, and its two encodings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lantern {

// Names and values, in the order that the service expects.
using GameLogRecord = std::vector<std::pair<std::string_view, std::string>>;

// The device and the installation.
GameLogRecord MakeDeviceRecord();
// The same, followed by the step and the present load.
GameLogRecord MakeStepRecord(std::string stepNumId);

std::string ToJson(const GameLogRecord& record);
// Escapes only what would add or end a field: the service reads blanks and Chinese text as they are.
std::string ToQueryString(const GameLogRecord& record);

}  // namespace lantern
