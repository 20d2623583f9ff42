// The folder that a static HTTP server offers as the resource server.
#pragma once

#include "assets/version_table.h"
#include "pack/content.h"

namespace lantern {

class ServerTree {
 public:
  // A folder that is missing or empty has main version 0. Throws Error for a tree that is damaged.
  explicit ServerTree(std::string folder);

  int GetMainVersion() const { return _mainVersion; }
  // The version under which the latest table offers exactly these bytes, or 0.
  int FindVersion(const std::string& path, std::string_view bytes) const;
  // Whether the latest table offers these files and no others.
  bool Offers(const FileSet& resources) const;
  const std::string& GetVersionsFile() const { return _versionsFile; }

  // Adds the next main version. Returns how many files got it. Until the last write, clients see the earlier
  // one.
  int Publish(const FileSet& resources);

 private:
  std::string PathOf(std::string_view path, int version) const;

  std::string _folder;
  int _mainVersion = 0;
  std::string _versionsFile;
  VersionTable _table;
};

}  // namespace lantern
