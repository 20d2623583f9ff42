// The real application, started inside the benchmark program.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/zip_archive.h"
#include "engine/host/host.h"

namespace lantern {

// Headless, at 1280 × 720. It has a Host of its own, so only one may exist at a time.
class RunningApp {
 public:
  // Returns once GameAppInit has run. `files` go into the package, and `tables` into the settings pack.
  explicit RunningApp(std::string_view bootScript = {}, std::vector<ZipEntry> files = {},
                      std::vector<ZipEntry> tables = {});
  // The same in a folder that outlives it, so that a second start finds the cache that the first one filled.
  static RunningApp InFolder(std::string folder, std::string_view bootScript = {},
                             std::vector<ZipEntry> files = {}, std::vector<ZipEntry> tables = {});
  // A package made elsewhere, with its data directory in the folder, which outlives it.
  static RunningApp OnPackage(const std::string& package, std::string folder);
  ~RunningApp();

  // Throws what the script raises.
  static void RunScript(std::string_view source);
  static void RunFrames(int count = 1);

 private:
  RunningApp(std::string folder, std::string_view bootScript, std::vector<ZipEntry> files,
             std::vector<ZipEntry> tables, bool keepFolder);
  RunningApp(const std::string& package, std::string folder);
  void Start(const std::string& package);

  std::string _folder;
  bool _keepFolder;
  std::unique_ptr<Host> _host;
};

}  // namespace lantern
