// Writes log lines into one folder a day.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "script/qze.h"

namespace lantern {

// Any thread may write. A line is on disk when the call returns, so a crash loses nothing. Failures go
// unnoticed.
class LogSink {
 public:
  // Bit n of the mask lets level n through.
  void Configure(std::string logPath, int priorityMask);
  void Write(LogLevelType level, std::string_view text);
  // The next line opens the file again.
  void Close();
  std::string DayPath();

 private:
  void Open(std::string_view day, size_t room);

  std::mutex _mutex;
  std::string _logPath;
  int _priorityMask = 0;
  std::string _day;
  std::unique_ptr<FILE, int (*)(FILE*)> _file{nullptr, &std::fclose};
  size_t _fileSize = 0;
};

}  // namespace lantern
