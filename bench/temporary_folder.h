// A folder of its own under the system's temporary folder, removed with everything in it when it goes.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace lantern {

class TemporaryFolder {
 public:
  // Named `prefix` and some letters of its own.
  explicit TemporaryFolder(std::string_view prefix)
      : _path(std::filesystem::temp_directory_path() / fmt::format("{}-XXXXXX", prefix)) {
    if (!mkdtemp(_path.data())) throw Error("cannot make {}", _path);
  }
  ~TemporaryFolder() { RemoveFolder(_path); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& GetPath() const { return _path; }

 private:
  std::string _path;
};

}  // namespace lantern
