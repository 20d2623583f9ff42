#include "platform/voice/game_voice_manager.h"

#include <chrono>

#include <fmt/ranges.h>

#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/host/application.h"

namespace lantern {
namespace {

constexpr std::string_view callBackObj = "GameVoiceSDK";
constexpr std::chrono::seconds kFrom1601To1970{11'644'473'600};

std::function<std::shared_ptr<VoiceEngine>()> engineFactory;
std::shared_ptr<VoiceEngine> sVoiceEngine;

std::string RecordPath(std::string_view fileName = {}) {
  return fmt::format("{}/records/{}", Application::GetPersistentDataPath(), fileName);
}

template <class... Fields>
void Relay(std::string_view function, Fields... fields) {
  const std::string payload = fmt::format("{}", fmt::join(std::tuple(fields...), "|"));
  GameVoiceManager::Instance()->CallBackLuaPort(function, payload);
}

// A listener whose payload has the event's own order.
auto RelayTo(std::string_view function) {
  return [function](auto... fields) { Relay(function, fields...); };
}

auto RelayTransferTo(std::string_view function) {
  return [function](int code, std::string_view path, std::string_view fileId) {
    Relay(function, code, fileId, path);
  };
}

}  // namespace

std::shared_ptr<GameVoiceManager> GameVoiceManager::Instance() {
  static const auto instance = std::make_shared<GameVoiceManager>();
  return instance;
}

void GameVoiceManager::SetEngineFactory(std::function<std::shared_ptr<VoiceEngine>()> factory) {
  engineFactory = std::move(factory);
  sVoiceEngine.reset();
}

VoiceEngine* GameVoiceManager::GetEngine() {
  if (!sVoiceEngine && engineFactory) sVoiceEngine = engineFactory();
  return sVoiceEngine.get();
}

// A download's name may come from another player's message.
bool GameVoiceManager::RefusesFileName(std::string_view fileName) {
  if (StaysInsideFolder(fileName) || !GetEngine()) return false;
  Logger::Error("GameVoiceManager: the file name leaves the record folder: ", fileName);
  return true;
}

int GameVoiceManager::GVChangeRole(std::string_view roomName, int roleType) {
  return CallEngine(&VoiceEngine::ChangeRole, roleType, roomName);
}

int GameVoiceManager::GVForbidMemberVoice(int member, std::string_view roomName, bool bEnable) {
  return CallEngine(&VoiceEngine::ForbidMemberVoice, member, bEnable, roomName);
}

int GameVoiceManager::GVStartRecording(std::string_view fileName) {
  if (RefusesFileName(fileName)) return kBadFileName;
  return CallEngine(&VoiceEngine::StartRecording, RecordPath(fileName));
}

int GameVoiceManager::GVUploadRecordedFile(std::string_view fileName, int msTimeout) {
  if (RefusesFileName(fileName)) return kBadFileName;
  return CallEngine(&VoiceEngine::UploadRecordedFile, RecordPath(fileName), msTimeout);
}

int GameVoiceManager::GVDownloadRecordedFile(std::string_view fileID, std::string_view fileName,
                                             int msTimeout) {
  if (RefusesFileName(fileName)) return kBadFileName;
  return CallEngine(&VoiceEngine::DownloadRecordedFile, fileID, RecordPath(fileName), msTimeout);
}

std::string GameVoiceManager::VoiceGetFileParam(std::string_view filepath, int byteLenth, int secondLenth) {
  if (byteLenth < 1 || secondLenth < 1) throw Error("VoiceGetFileParam: both lengths must be at least 1");
  int bytes = -1;
  float seconds = -1;
  const int code = CallEngine(&VoiceEngine::GetFileParam, filepath, bytes, seconds);
  return fmt::format("{}|{}|{}", code, bytes, ShortestText(seconds));
}

void GameVoiceManager::GVClearRecordDir() {
  RemoveFolder(RecordPath());
  MakeFolders(RecordPath());
}

std::string GameVoiceManager::GVGenerateFileName() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const Ticks sinceUnixEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return std::to_string((sinceUnixEpoch + kFrom1601To1970).count());
}

bool GameVoiceManager::GVIsExistRecordPath(const std::string& recordPath) { return FileExists(recordPath); }

void GameVoiceManager::RegisterVoiceCallBackEvent() {
  VoiceEngine* engine = GetEngine();
  if (!engine) return;
  engine->roomJoined.AddListener(RelayTo("OnJoinRoomResult"));
  engine->roomLeft.AddListener(RelayTo("OnQuitRoomResult"));
  engine->messageKeyApplied.AddListener(RelayTo("OnApplyMessageKeyResult"));
  engine->recordingUploaded.AddListener(RelayTransferTo("OnUploadReccordFileResult"));
  engine->recordingDownloaded.AddListener(RelayTransferTo("OnDownloadRecordFileResult"));
  engine->recordingPlayed.AddListener(RelayTo("OnPlayRecordFileResult"));
  engine->speechConverted.AddListener(RelayTo("OnSpeechToTextResult"));
  engine->streamConverted.AddListener([](int code, int error, std::string_view text, std::string_view path) {
    Relay("OnStreamSpeechToTextResult", code, path, text, error);
  });
  engine->roleChanged.AddListener(RelayTo("OnRoleChangeCompleteResult"));
}

void GameVoiceManager::CallBackLuaPort(std::string_view methodName, std::optional<std::string_view> result) {
  if (const std::shared_ptr<LuaManager> luaManager = Services::luaManager) {
    luaManager->CallTableFunction(callBackObj, methodName, result);
  }
}

}  // namespace lantern
