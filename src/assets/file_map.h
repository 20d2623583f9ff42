// The file map "maps.txt", which renames the packaged files and holds the key that scrambles them.
#pragma once

#include <map>
#include <string>

namespace lantern {

class FileMap {
 public:
  static inline const std::string kFileName = "maps.txt";
  // The logical name under which the map holds the key.
  static inline const std::string kKeyName = "skey";

  // `secret` is the deployment's fileMapKey.
  static FileMap Decode(std::string bytes, std::string_view secret);
  std::string Encode(std::string_view secret) const;

  // Null for a name that the map does not hold.
  const std::string* FindStoredName(std::string_view logicalName) const;
  void Add(std::string logicalName, std::string storedName);

  // Scrambles a packaged file, or descrambles it. Without a key it does nothing.
  void Scramble(std::string& bytes) const;

 private:
  std::map<std::string, std::string, std::less<>> _storedNames;
};

}  // namespace lantern
