#include "support/sandbox.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace lantern::fuzz {

namespace fs = std::filesystem;

void Fail(std::string_view what) {
  // A frame's watchdog and the frame itself may both fail it. The second must leave the first to finish, or
  // its abort cuts libFuzzer's handler short before the input is saved.
  static std::atomic<bool> failing{false};
  if (failing.exchange(true)) {
    for (;;) pause();
  }
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

Sandbox::Sandbox() {
  std::string root = fs::temp_directory_path() / "lantern-fuzz-XXXXXX";
  if (!mkdtemp(root.data())) throw Error("cannot make {}", root);
  _root = root;
  MakeFolders(Data());
  MakeFolders(Package());
  WriteFileAtomically(_root + "/victim.txt", "outside the data directory");
  WriteFileAtomically(Package() + "/victim.txt", "inside the package");
  Seal();
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(_root, ignored);
}

void Sandbox::Seal() { _sealed = Snapshot(); }

void Sandbox::CheckOutsideUntouched() const {
  const auto now = Snapshot();
  if (now == _sealed) return;
  for (const auto& [path, bytes] : now) {
    const auto before = _sealed.find(path);
    if (before == _sealed.end()) Fail("a case made " + path + " outside the data directory");
    if (before->second != bytes) Fail("a case changed " + path + " outside the data directory");
  }
  for (const auto& [path, bytes] : _sealed) {
    if (!now.contains(path)) Fail("a case removed " + path + " outside the data directory");
  }
}

std::map<std::string, std::string> Sandbox::Snapshot() const {
  std::map<std::string, std::string> files;
  const fs::path data = Data();
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(_root, error);
       entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (error) break;
    if (entry->path() == data) {
      entry.disable_recursion_pending();
      continue;
    }
    const std::string path = entry->path();
    if (entry->is_symlink()) {
      files[path] = "symbolic link to " + fs::read_symlink(entry->path(), error).string();
    } else if (entry->is_regular_file()) {
      files[path] = ReadWholeFile(path).value_or("unreadable");
    } else {
      files[path] = "folder";
    }
  }
  // Scripts may empty the data directory, or remove it, but it must not become a link that leads elsewhere.
  files[Data()] = fs::is_symlink(data)                          ? "symbolic link"
                  : fs::exists(data) && !fs::is_directory(data) ? "file"
                                                                : "folder";
  return files;
}

}  // namespace lantern::fuzz
