/*
 * Appends log lines to numbered files in a folder for each day, under one mutex. Write filters a
 * line, stamps it and calls Open when there is no file, the day has changed or the line would pass
 * the size limit. Configure and Close merely drop the file, so the next line that passes the
 * filter opens one.
 */
#include "script/log_sink.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include <fmt/core.h>

namespace lantern {
namespace {

// The log upload takes this much of each file, so a day goes on in a new one before it is reached.
constexpr size_t kFileLimit = 1 << 20;
constexpr std::string_view kLevelNames[] = {"Silence", "Error", "Warning", "Info", "Debug"};

struct Stamp {
  std::string day;
  std::string time;
};

Stamp StampNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const time_t seconds = system_clock::to_time_t(now);
  const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  tm local{};
  localtime_r(&seconds, &local);
  return {fmt::format("{:04}_{:02}_{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          fmt::format("{:02}:{:02}:{:02}.{:03}", local.tm_hour, local.tm_min, local.tm_sec, milliseconds)};
}

}  // namespace

void LogSink::Configure(std::string logPath, int priorityMask) {
  const std::lock_guard lock(_mutex);
  _logPath = std::move(logPath);
  _priorityMask = priorityMask;
  _file.reset();
}

void LogSink::Close() {
  const std::lock_guard lock(_mutex);
  _file.reset();
}

std::string LogSink::DayPath() {
  const std::lock_guard lock(_mutex);
  return _logPath + "/" + StampNow().day;
}

void LogSink::Write(LogLevelType level, std::string_view text) {
  if (level < LogLevelType::Error || level > LogLevelType::Debug) return;
  const int number = static_cast<int>(level);
  const std::lock_guard lock(_mutex);
  // The shift binds first: a mask of 6 lets levels 1 and 2 through.
  if (!(_priorityMask & 1 << number)) return;

  // Stamped under the lock, so that lines from several threads are written in the order of their
  // stamps.
  const Stamp stamp = StampNow();
  const std::string line = fmt::format("{} [{}] {}\n", stamp.time, kLevelNames[number], text);
  if (!_file || stamp.day != _day || _fileSize + line.size() > kFileLimit) Open(stamp.day, line.size());
  if (_file) _fileSize += std::fwrite(line.data(), 1, line.size(), _file.get());
}

// Goes on in the day's last file while that has room.
void LogSink::Open(std::string_view day, size_t room) {
  const std::string folder = fmt::format("{}/{}", _logPath, day);
  const auto pathOf = [&](int number) { return fmt::format("{}/client_{:04}.log", folder, number); };
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  // Stops at the last number before a gap, or at 1 in an empty folder, where file_size fails and
  // the size becomes 0.
  int number = 1;
  while (std::filesystem::exists(pathOf(number + 1), error)) ++number;
  _fileSize = std::filesystem::file_size(pathOf(number), error);
  if (error) _fileSize = 0;
  // An empty file takes even a line above the limit; moving on would not make it fit.
  if (_fileSize > 0 && _fileSize + room > kFileLimit) {
    ++number;
    _fileSize = 0;
  }

  _day = day;
  // Appends, since the file may hold earlier lines. Without a buffer each fwrite goes straight to
  // the system.
  _file.reset(std::fopen(pathOf(number).c_str(), "ae"));
  if (_file) std::setvbuf(_file.get(), nullptr, _IONBF, 0);
}

}  // namespace lantern
