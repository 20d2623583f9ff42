/*
 * Keeps the preferences in a map in memory, which Open fills from a file and SetString writes back
 * whole. Reading a value does not touch the file.
 */
#include "engine/host/preferences.h"

#include "engine/base/engine_log.h"
#include "engine/base/error.h"
#include "engine/host/text_table.h"

namespace lantern {
namespace {

std::string filePath;
TextTable values;

}  // namespace

void Preferences::Open(std::string path) {
  filePath = std::move(path);
  // Emptied first, so a failed read does not leave the values of an earlier file.
  values.clear();
  try {
    values = ReadTextTable(filePath);
  } catch (const Error& error) {
    EngineLog::Warning(error.what());
  }
}

bool Preferences::HasKey(std::string_view key) { return values.contains(key); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const auto found = values.find(key);
  return found != values.end() ? found->second : std::string(fallback);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  values[std::string(key)] = value;
  if (!filePath.empty()) RunGuarded([] { WriteTextTable(filePath, values); });
}

}  // namespace lantern
