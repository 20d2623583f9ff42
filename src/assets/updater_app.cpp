// Installing a downloaded program file.
#include <thread>

#include <sys/stat.h>

#include "assets/asset_platform.h"
#include "assets/file_helper.h"
#include "assets/updater.h"
#include "core/date_time.h"
#include "core/logger.h"
#include "engine/base/files.h"
#include "engine/host/application.h"

namespace lantern {
namespace {

// Lets the phone's storage settle before the restart.
constexpr std::chrono::seconds kSettleTime(3);

// On a phone, the data directory is "<application id>/files".
std::string InstalledAppPath() {
  return fmt::format("/data/data/{}/files/app.bin",
                     FileNameOf(FolderOf(Application::GetPersistentDataPath())));
}

// A download is a new file, so it was created when it was last written.
std::string CreationTimeOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return DateTime::Local(status.st_mtime).Format("yyyy-MM-dd HH:mm:ss");
}

}  // namespace

bool KUpdater::UpdateApp() {
  if (_appUpdateMode == "skip") {
    Logger::Warn("skip app update by version skip flag");
    return false;
  }
  if (!InstallApp()) {
    RetryUpdate();
    return false;
  }
  if (_appUpdateMode != "restart") return false;

  _loadingTips = "正在保存文件...";
  KFileHelper::WaitWritingFiles([this] {
    _loadingTips = "正在重启游戏...";
    AssetPlatform::Get().restartGame();
  });
  return true;
}

// False when the download is damaged. Other failures are only logged.
bool KUpdater::InstallApp() {
  const std::string source = KFileHelper::GetPersistentDataPath() + KFileHelper::APP_FILE;
  const std::string target = InstalledAppPath();
  Logger::Info("update android app, copy file ", source, " to ", target);
  const std::optional<std::string> bytes = KFileHelper::ReadFile(source);
  if (!bytes) {
    Logger::Error("update but src file not exist: ", source);
    return true;
  }
  const std::optional<KVersionInfo> listed = _loader->GetVersionInfo(KFileHelper::APP_FILE);
  if (listed && !KFileHelper::CheckFileCRC(source, listed->crc)) return false;

  try {
    WriteFileAtomically(target, *bytes);
    Logger::Info("file:", source, ", length:", bytes->size(), ", time:", CreationTimeOf(source));
    std::this_thread::sleep_for(kSettleTime);
  } catch (const Error& error) {
    Logger::Error("update android app failed: ", error.what());
  }
  return true;
}

}  // namespace lantern
