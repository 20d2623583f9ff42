// The application package: the folder that the client's --package names.
#pragma once

#include "pack/content.h"
#include "pack/server_tree.h"

namespace lantern {

class Package {
 public:
  explicit Package(Content content) : _content(std::move(content)) {}

  // Marks the files that the server offers unchanged with their versions, so that no client downloads them.
  void AddVersions(const ServerTree& server);
  // Renames and scrambles the files, and adds the file map. `secret` is the deployment's fileMapKey.
  void Scramble(const std::string& secret);

  // Replaces an earlier package in one step. Throws Error for a folder that holds anything else.
  void Write(const std::string& folder) const;

 private:
  Content _content;
};

}  // namespace lantern
