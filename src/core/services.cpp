/*
 * Looks settings up in the shared dictionary, starts tasklets on the application object, and stops
 * them in a callback run by Logger::Guard.
 */
#include "core/services.h"

#include "core/logger.h"

namespace lantern {

std::string Services::GetGameConfigValue(std::string_view key) {
  const auto found = LoginDataDic.find(key);
  return found == LoginDataDic.end() ? "" : found->second;
}

TaskletHandle Services::CreateTasklet(Tasklet routine) { return StartTasklet(std::move(routine), app.Get()); }

void Services::DestoryTasklet(const TaskletHandle& handle) {
  Logger::Guard("stop tasklet ", [&] { handle.Stop(); });
}

}  // namespace lantern
