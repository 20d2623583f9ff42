/*
 * Reads and writes a map of texts as one JSON object.
 */
#include "engine/host/text_table.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace lantern {

TextTable ReadTextTable(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return {};
  // Without exceptions, broken JSON gives a discarded value, which is no object and so fails the
  // next check.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) throw Error("{} is not a JSON object", path);
  TextTable table;
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) table[key] = value.get<std::string>();
  }
  return table;
}

void WriteTextTable(const std::string& path, const TextTable& table) {
  // Invalid UTF-8 is written as the replacement character; by default dump would throw.
  WriteFileAtomically(path,
                      nlohmann::json(table).dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace lantern
