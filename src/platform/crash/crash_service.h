// What the client asks of a crash-reporting service.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/callback.h"
#include "engine/base/engine_log.h"

namespace lantern {

enum class CrashSeverity { Log, Debug, Info, Warning, Assert, Error, Exception };

// The condition, the stack trace and the kind of a line that the service has captured.
using CrashLogCallback = Callback<void(std::string_view, std::string_view, LogKind)>;

class CrashService {
 public:
  virtual ~CrashService() = default;

  virtual void SetDebugMode(bool enabled) = 0;
  virtual void SetAutoReportLevel(CrashSeverity severity) = 0;
  virtual void SetQuitAfterException(bool quit) = 0;
  virtual void Configure(std::string_view channel, std::string_view version, std::string_view user,
                         int64_t delayMilliseconds) = 0;
  virtual void Start(std::string_view appId) = 0;
  virtual void InstallExceptionHandler() = 0;

  virtual void ReportException(std::string_view exception, std::string_view description) = 0;
  virtual void ReportError(std::string_view name, std::string_view cause, std::string_view stack) = 0;
  virtual void WriteLog(CrashSeverity severity, std::string_view text) = 0;
  virtual void AddLogCallback(const CrashLogCallback& callback) = 0;
  virtual void RemoveLogCallback(const CrashLogCallback& callback) = 0;

  // These go with every report.
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetScene(int sceneId) = 0;
  virtual void AddSceneData(std::string_view key, std::string_view value) = 0;
};

}  // namespace lantern
