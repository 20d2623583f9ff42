#include "assets/file_map.h"

#include "core/byte_text.h"
#include "engine/base/text_util.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

// With the low byte of each UTF-16 unit of the key, repeated.
void Xor(std::string& bytes, std::string_view key) {
  const std::u16string units = ToUtf16(key);
  if (units.empty()) return;
  size_t next = 0;
  for (char& byte : bytes) {
    byte ^= static_cast<char>(units[next]);
    if (++next == units.size()) next = 0;
  }
}

void ScrambleMap(std::string& bytes, std::string_view secret) {
  Xor(bytes, Md5Text(std::to_string(bytes.size()).append(secret)));
}

}  // namespace

FileMap FileMap::Decode(std::string bytes, std::string_view secret) {
  ScrambleMap(bytes, secret);
  FileMap map;
  for (const std::string_view line : Split(bytes, '\n')) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() == 2) map.Add(std::string(fields[0]), std::string(fields[1]));
  }
  return map;
}

std::string FileMap::Encode(std::string_view secret) const {
  std::string bytes;
  for (const auto& [logicalName, storedName] : _storedNames) bytes += logicalName + '\t' + storedName + '\n';
  ScrambleMap(bytes, secret);
  return bytes;
}

const std::string* FileMap::FindStoredName(std::string_view logicalName) const {
  const auto found = _storedNames.find(logicalName);
  return found == _storedNames.end() ? nullptr : &found->second;
}

void FileMap::Add(std::string logicalName, std::string storedName) {
  _storedNames.insert_or_assign(std::move(logicalName), std::move(storedName));
}

void FileMap::Scramble(std::string& bytes) const {
  if (const std::string* key = FindStoredName(kKeyName)) Xor(bytes, *key);
}

}  // namespace lantern
