#include "script/qze.h"

#include "engine/base/compression.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/bundle/zip_archive.h"
#include "script/log_sink.h"

namespace lantern {
namespace {

// Opened at its first use, since the updater replaces the file after the runtime has started.
struct Pack {
  const char* fileName;
  std::unique_ptr<ZipArchive> archive;
};

std::string rootPath;
Pack packs[] = {{"lua.pk"}, {"settings.pk"}};

// Never destroyed, since a worker thread may still log while the process ends.
LogSink& Sink() {
  static auto* const sink = new LogSink;
  return *sink;
}

// A damaged pack or entry is logged and counts as missing.
std::optional<std::string> ReadEntry(Pack& pack, std::string_view name) {
  try {
    if (!pack.archive) {
      std::optional<std::string> bytes = ReadWholeFile(rootPath + pack.fileName);
      if (!bytes) return std::nullopt;
      pack.archive = std::make_unique<ZipArchive>(std::move(*bytes));
    }
    return pack.archive->Read(name);
  } catch (const Error& error) {
    QZE::Log(LogLevelType::Error,
             fmt::format("cannot read {} from {}: {}", name, pack.fileName, error.what()));
    return std::nullopt;
  }
}

}  // namespace

void QZE::Init(std::string path, LogLevelType level) {
  rootPath = std::move(path);
  SetLogLevel(level);
  Clear();
}

void QZE::Clear() {
  for (Pack& pack : packs) pack.archive.reset();
}

const std::string& QZE::RootPath() { return rootPath; }
std::string QZE::LogPath() { return rootPath + "logs"; }
std::string QZE::DayLogPath() { return Sink().DayPath(); }

void QZE::SetLogLevel(LogLevelType level) {
  if (!rootPath.empty()) Sink().Configure(LogPath(), (2 << static_cast<int>(level)) - 1);
}

void QZE::Log(LogLevelType type, std::string_view log) { Sink().Write(type, log); }
void QZE::FlushLogs() { Sink().Close(); }

std::optional<std::string> QZE::LoadFile(std::string_view file) {
  for (Pack& pack : packs) {
    if (auto bytes = ReadEntry(pack, file)) return bytes;
  }
  return std::nullopt;
}

std::string QZE::GZipCompress(std::string_view bytes) { return Gzip(bytes); }

std::optional<std::string> QZE::GZipDecompress(std::string_view stream, size_t limit) {
  return Gunzip(stream, limit);
}

}  // namespace lantern
