#include "engine/host/text_table.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/base/error.h"

namespace lantern {
namespace {

auto OpenFile(const std::string& path, const char* mode) {
  return std::unique_ptr<FILE, int (*)(FILE*)>(std::fopen(path.c_str(), mode), &std::fclose);
}

}  // namespace

TextTable ReadTextTable(const std::string& path) {
  const auto file = OpenFile(path, "rbe");
  if (!file) return {};
  const auto json = nlohmann::json::parse(file.get(), nullptr, false);
  if (!json.is_object()) throw Error("{} is not a JSON object", path);
  TextTable table;
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) table[key] = value.get<std::string>();
  }
  return table;
}

void WriteTextTable(const std::string& path, const TextTable& table) {
  const std::string text = nlohmann::json(table).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string draft = path + ".new";
  const auto file = OpenFile(draft, "wbe");
  const bool written = file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                       std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0 &&
                       std::rename(draft.c_str(), path.c_str()) == 0;
  if (!written) throw Error("cannot write {}: {}", path, std::strerror(errno));
}

}  // namespace lantern
