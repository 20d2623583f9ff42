// The native runtime: the script and settings packs, the log files and gzip.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct lua_State;

namespace lantern {

enum class LogLevelType { Silence = 0, Error = 1, Warning = 2, Info = 3, Debug = 4 };

// Logging and gzip work on any thread; the rest belongs to the main thread.
class QZE {
 public:
  // `rootPath` is the writable data directory, ending in '/'. It holds the packs and the logs.
  static void Init(std::string rootPath, LogLevelType level);
  // Closes the packs, so that the next read sees the files that are on disk then.
  static void Clear();

  static const std::string& RootPath();
  // Without a separator at the end.
  static std::string LogPath();
  // The folder below LogPath that today's lines go to.
  static std::string DayLogPath();
  static void SetLogLevel(LogLevelType level);
  // Writes a line if the level lets it through. Unlike the logger, it keeps no error list.
  static void Log(LogLevelType type, std::string_view log);
  static void FlushLogs();

  // An entry of the packs, such as "lua/GameApp.lua"; nothing when they hold no such file.
  static std::optional<std::string> LoadFile(std::string_view file);
  static std::optional<std::string> LoadFileText(std::string_view file) { return LoadFile(file); }

  // Gives a new state its `print`.
  static void ConfigScript(lua_State* L);
  // Runs the pack entry of exactly that name. False when there is none.
  static bool LoadScriptFile(lua_State* L, std::string_view path);

  static std::string GZipCompress(std::string_view bytes);
  // Nothing when the stream is damaged or cut short, or would inflate to more than `limit` bytes.
  static std::optional<std::string> GZipDecompress(std::string_view stream, size_t limit);

  // These two throw when the stack slot holds no ByteBuffer.
  static void SetByteBuffer(lua_State* L, int index, std::string_view bytes);
  // The number of bytes copied; -1 when they do not fit.
  static int GetByteBuffer(lua_State* L, int index, std::span<char> destination);
};

}  // namespace lantern
