// A content folder, turned into the files that the client reads.
#pragma once

#include <map>
#include <string>

namespace lantern {

// Bytes by relative path.
using FileSet = std::map<std::string, std::string, std::less<>>;

struct Content {
  static inline const std::string kConfigFile = "cfg.txt";
  static inline const std::string kDeploymentFile = "deployment.json";
  static inline const std::string kScriptPack = "lua.pk";

  // Builds the packs, the bundles, the UI manifest and the file list. Throws Error for content that the
  // client could not load.
  static Content Build(const std::string& folder);

  // What a package and a resource server both hold.
  FileSet resources;
  // What only a package holds.
  FileSet settings;
};

bool IsBundlePath(std::string_view path);

}  // namespace lantern
