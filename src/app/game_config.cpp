/*
 * Reads the configuration text, from the data directory or else from the package, and applies it
 * line by line. Each "key=value" line is first recorded in Services::LoginDataDic, then handed to
 * the matching entry of kSettings, if there is one. A fault costs only the line or setting it
 * occurs in. GameApp::Start calls Load before it creates the loader and the updater, on a restart
 * too.
 */
#include "app/game_config.h"

#include "assets/file_helper.h"
#include "assets/size_limits.h"
#include "assets/updater.h"
#include "assets/version_table.h"
#include "core/api_request.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/content_budget.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

constexpr std::string_view kSecretKey = "ApiToken";

// The throw is caught by the guard in ApplyLine, so a malformed number is logged and the setting
// keeps its former value.
int ReadInteger(std::string_view value) {
  const std::optional<int> number = ParseInt(value);
  if (!number) throw Error("'{}' is not a whole number", value);
  return *number;
}

// Zero and negative numbers are refused before the cast, which would turn a negative one into a
// huge size. The cast comes before the shift, since 2048 << 20 no longer fits an int. As an
// example, 64 becomes 67108864 bytes.
void SetContentMemory(std::string value) {
  const int mebibytes = ReadInteger(value);
  if (mebibytes < 1) throw Error("the content's memory must be 1 MiB or more, not {}", value);
  ContentBudget::SetLimit(size_t(mebibytes) << 20);
}

struct Setting {
  std::string_view key;
  void (*apply)(std::string value);
};

// Keys are compared exactly, including case and spaces. A key that is not listed still reaches
// LoginDataDic.
constexpr Setting kSettings[] = {
    {"Host", &KFileHelper::SetResHost},
    {"MainVersionUrl", &KFileHelper::SetMainVersionUrl},
    {"LogLevel", [](std::string value) { Logger::SetLogLevel(LogLevelType(ReadInteger(value))); }},
    {"ServerIP", [](std::string value) { GameConfig::defaultServerIP = value; }},
    {"ServerPort", [](std::string value) { GameConfig::defaultServerPort = ReadInteger(value); }},
    {"LoadingUI", [](std::string value) { KUpdater::LoadingViewFile = value; }},
    {"ExtractFiles", [](std::string value) { KUpdater::SetExtractFiles(value); }},
    {"ApiHost", [](std::string value) { ApiRequest::apiHost = value; }},
    {"ApiLogHost", [](std::string value) { ApiRequest::apiLogHost = value; }},
    {kSecretKey, [](std::string value) { ApiRequest::apiToken = value; }},
    {"ContentMemoryMiB", &SetContentMemory},
};

// Exactly one '=' is allowed: "a=b" gives two pieces, while "a=b=c" gives three and is rejected as
// a whole.
void ApplyLine(std::string_view line) {
  const std::vector<std::string_view> pieces = Split(line, '=');
  const std::string_view key = pieces.front();
  // The log is shown to scripts and uploaded, so the token must stay out of it, however the key is spaced.
  if (pieces.size() != 2) return Logger::Error("Error config line: ", Trim(key) == kSecretKey ? key : line);

  const std::string value(pieces.back());
  // Stored as text before the setter runs, so the entry is there even if the setter refuses the
  // value. Of two lines with the same key, the later wins.
  Services::LoginDataDic.insert_or_assign(std::string(key), value);
  for (const Setting& setting : kSettings) {
    if (setting.key == key) Logger::Guard("game app load settings", [&] { setting.apply(value); });
  }
}

// A cached file that passes the limit goes, with its version, so that the next update fetches it again. A
// byte-order mark that an editor put before the first key is no part of it.
std::optional<std::string> ReadConfigText() {
  Logger::Info("try load config from persistentDataPath");
  const std::string cached = KFileHelper::GetPersistentDataPath() + GameConfig::CONFIG_FILE;
  if (auto bytes = KFileHelper::ReadFileWithin(cached, kMaxConfigFileSize)) return DecodeTextFile(*bytes);
  // ReadFileWithin gives nothing both for a missing file and for one that is too large; only the
  // latter still exists here.
  if (KFileHelper::ExistsFile(cached)) {
    KFileHelper::DeleteFile(CompanionOf(cached));
    KFileHelper::DeleteFile(cached);
  }
  Logger::Info("try load config from streamingAssetPath");
  const std::optional<std::string> bytes = KFileHelper::ReadStreamingAssetFile(GameConfig::CONFIG_FILE);
  if (!bytes) return std::nullopt;
  // The limit holds for the packaged file as well, but that one is only refused, not deleted.
  if (bytes->size() <= kMaxConfigFileSize) return DecodeTextFile(*bytes);
  Logger::Error("load config failed: ", RefusalOfSize(GameConfig::CONFIG_FILE, kMaxConfigFileSize));
  return std::nullopt;
}

}  // namespace

void GameConfig::Load() {
  // Load runs again on a restart, so a limit from the previous reading must not survive a file
  // that no longer names one.
  ContentBudget::SetLimit(ContentBudget::kDefaultLimit);
  std::optional<std::string> text;
  Logger::Guard("load config", [&] { text = ReadConfigText(); });
  if (!text) return;
  for (const std::string_view line : SplitLines(*text)) {
    if (!line.empty()) ApplyLine(line);
  }
}

}  // namespace lantern
