// The file and path service of the whole program: directory roots, packaged files, URLs and queued writes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/callback.h"

namespace lantern {

class BinaryWriter;
class KFileWriter;

// Nothing here throws for a failed file operation: it logs, and returns false or nothing.
class KFileHelper {
 public:
  using KWaitWrittingFilesCallback = Callback<void()>;

  static inline const std::string TABFILE_DIR = "settings/data/";
  static inline const std::string MAP_DIR = "map/";
  static inline const std::string APP_FILE = "android/app.bin";
  static inline const std::string VERSIONS_FILE = "android/versions.txt";
  // Asset paths are relative: one path names both the cached copy and the packaged one.
  static inline const std::string RES_DIR = "res/android/";
  static inline const std::string UI_DIR = RES_DIR + "resources/ui/";
  static inline const std::string AUDIO_DIR = RES_DIR + "assets/audio/";
  static inline const std::string EFFECT_DIR = RES_DIR + "assets/effect/";
  static inline const std::string ACTION_DIR = RES_DIR + "assets/action/";
  static inline const std::string MAP_AB_DIR = RES_DIR + "resources/map/";
  static inline const std::string TEXTURE_AB_DIR = RES_DIR + "resources/texture/";

  // Decides whether writes are queued, then loads the file map if the package has one.
  static void Initialize();

  // Each ends in "/".
  static std::string GetPersistentDataPath();
  static std::string GetStreamingAssetsPath();
  static std::string GetStreamingAssetsUri();
  static std::string GetOsDir() { return "android"; }

  // The one way to a file of the data directory for a name or a path from outside: a full path below the data
  // directory, or a name relative to it, which must not be empty; either must pass StaysInsideFolder. Nothing
  // when it would leave it. Every read, write and delete here goes through it, so a path outside the data
  // directory reads as missing.
  static std::optional<std::string> ResolveDataPath(std::string_view path);

  // Every run of '/' and '\' becomes one '/', and a trailing run is dropped.
  static std::string NormalPath(std::string_view path);
  // With its dot, in lower case.
  static std::string GetExtension(std::string_view path);

  // The resource server.
  static void SetResHost(std::string host);
  static void SetMainVersionUrl(std::string mainVersionUrl);
  // A URL, or the JSON data of an API request when there is an API host.
  static std::string GetMainVersionRequest();
  static std::string GetDownloadUrl(std::string_view path, int version);
  static std::string GetUrlByPath(std::string_view path);

  // Packaged files. While a file map is loaded, only the names that it lists exist.
  static bool IsFileMapped();
  static bool ExistStreamingAssetFile(const std::string& file);
  static std::optional<std::string> ReadStreamingAssetFile(const std::string& file);
  static std::optional<std::string> ReadTextStreamingAssetFile(const std::string& file);
  static void CopyStreamingAssetFile(const std::string& file, const std::string& targetPath);

  // Files of the data directory, by a full path or a relative name, on the calling thread and regardless of
  // the queue.
  static bool ExistsFile(const std::string& path);
  static bool DirectWriteFile(const std::string& path, std::optional<std::string_view> bytes);
  static void DeleteDir(const std::string& path);

  // Files of the data directory, by a full path or a relative name, through the write queue: a queued file
  // reads back with its new content.
  static std::shared_ptr<KFileWriter> WriteFile(std::string path, std::optional<std::string> bytes);
  static std::shared_ptr<KFileWriter> WriteFile(std::string path, int data);
  static std::optional<std::string> ReadFile(const std::string& path);
  static std::optional<std::string> ReadTextFile(const std::string& path);
  // As ReadFile, reading no further than the limit. A larger file reads as nothing, with a logged error.
  static std::optional<std::string> ReadFileWithin(const std::string& path, size_t limit);
  static void DeleteFile(const std::string& path);
  // Puts a file of the data directory in the place of another there, dropping the queued writes of the
  // target.
  static bool MoveFile(const std::string& from, const std::string& to);
  // A CRC of 0 passes, even for a missing file.
  static bool CheckFileCRC(const std::string& file, uint32_t crc);
  // Blocks until the queue is empty.
  static void WaitWritingFiles(const KWaitWrittingFilesCallback& callback);

  // Appends the gzipped start of each file in the folder that matches `pattern`, then closes the writer. Any
  // thread may call this.
  static void PackFiles(BinaryWriter& bw, const std::string& path, const std::string& pattern,
                        std::string_view header);

 private:
  static void LoadFileMap();
  static std::optional<std::string> AsText(std::optional<std::string> bytes);

  static inline bool SYNC_WRITE_FILE = false;
};

}  // namespace lantern
