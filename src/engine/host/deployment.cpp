/*
 * Keeps the deployment values in one table that the getters search on each call. Load replaces the
 * whole table, and only once the file has been read, so a load that throws leaves the former
 * values. A missing required value shows up when it is asked for, not during Load.
 */
#include "engine/host/deployment.h"

#include <charconv>

#include "engine/base/error.h"
#include "engine/host/text_table.h"

namespace lantern {
namespace {

TextTable values;

std::string Optional(std::string_view name, std::string_view fallback) {
  const auto found = values.find(name);
  return found != values.end() ? found->second : std::string(fallback);
}

std::string Required(std::string_view name) {
  const auto found = values.find(name);
  if (found == values.end()) throw Error("deployment.json has no {}", name);
  return found->second;
}

}  // namespace

void Deployment::Load(const std::string& path) { values = ReadTextTable(path); }

std::string Deployment::GetApplicationId() { return Optional("applicationId", "lantern"); }
std::string Deployment::GetCrashAppId() { return Optional("crashAppId", ""); }
std::string Deployment::GetCipherKey() { return Required("cipherKey"); }
std::string Deployment::GetPasswordSalt() { return Required("passwordSalt"); }
std::string Deployment::GetFileMapKey() { return Required("fileMapKey"); }

std::string Deployment::GetPasswordSeparator() {
  const std::string hex = Required("passwordSeparator");
  std::string bytes;
  for (size_t at = 0; at < hex.size(); at += 2) {
    unsigned char byte = 0;
    const char* pair = hex.data() + at;
    // Each two digits make one byte: "3a0A" gives 0x3a and 0x0a. The length is tested first, so
    // that a lone last digit throws before from_chars could read past the end. For "4g" from_chars
    // stops after the 4, which throws too.
    if (at + 2 > hex.size() || std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) {
      throw Error("the passwordSeparator of deployment.json is not hex");
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace lantern
