// A file that holds one JSON object of texts.
#pragma once

#include <map>
#include <string>

namespace lantern {

using TextTable = std::map<std::string, std::string, std::less<>>;

// Empty for a missing file; values that are not texts are left out. Throws for anything but a JSON object.
TextTable ReadTextTable(const std::string& path);

// Replaces the file atomically, or throws.
void WriteTextTable(const std::string& path, const TextTable& table);

}  // namespace lantern
