// Runs a program, such as the system's process lister, and picks a line out of what it prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// Blocks until the program ends, and returns its standard output; nothing when it cannot be run. No shell is
// involved: `arg` is split at blanks, except between double quotes.
std::optional<std::string> CheckRuntimeProcessList(const std::string& fileName, std::string_view arg);

// The first line of `process` that contains `packName`, with `splitFlag` in place of each run of white space
// and none at the end.
std::optional<std::string> AnalysisProcessInfoByPackName(std::string_view packName, std::string_view process,
                                                         char32_t splitFlag);

}  // namespace lantern
