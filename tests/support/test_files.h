// Files for tests: fixtures kept in the tree, and a folder to write in.
#pragma once

#include <string>

namespace lantern {

// The path is relative to tests/.
std::string ReadTestFile(const std::string& path);

// Empty at first, and removed with its contents.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::string& GetPath() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

}  // namespace lantern
