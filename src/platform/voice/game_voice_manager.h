// The scripts' way to voice chat. It relays the engine's events to their table GameVoiceSDK.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/voice/voice_engine.h"

namespace lantern {

// The operations that pass straight to the engine are listed with the script class. Main thread only.
class GameVoiceManager {
 public:
  static constexpr int kNoEngine = -999;
  // For a file name that leads out of the record folder.
  static constexpr int kBadFileName = -1;

  static std::shared_ptr<GameVoiceManager> Instance();
  // Asked at each use until it yields an engine, which is then kept. The client starts without a factory.
  static void SetEngineFactory(std::function<std::shared_ptr<VoiceEngine>()> factory);

  template <class Operation, class... Args>
  static int CallEngine(Operation operation, Args&&... args) {
    VoiceEngine* engine = GetEngine();
    return engine ? (engine->*operation)(args...) : kNoEngine;
  }

  // While scripts keep this set, the main loop polls.
  bool GvInitVoice = false;
  void GVPoll() { CallEngine(&VoiceEngine::Poll); }
  void GVPause() { CallEngine(&VoiceEngine::Pause); }
  void GVResume() { CallEngine(&VoiceEngine::Resume); }
  void GVEnableBluetoothSCO(bool enable) { CallEngine(&VoiceEngine::EnableBluetoothSCO, enable); }
  int GVChangeRole(std::string_view roomName, int roleType);
  int GVForbidMemberVoice(int member, std::string_view roomName, bool bEnable);

  // These take names inside the record folder.
  int GVStartRecording(std::string_view fileName);
  int GVUploadRecordedFile(std::string_view fileName, int msTimeout);
  int GVDownloadRecordedFile(std::string_view fileID, std::string_view fileName, int msTimeout);

  // "code|bytes|seconds". Throws for a length below 1.
  std::string VoiceGetFileParam(std::string_view filepath, int byteLenth, int secondLenth);
  // Empties the record folder. Nothing else creates it.
  void GVClearRecordDir();
  // The present time, in steps of 100 ns since the year 1601.
  std::string GVGenerateFileName();
  bool GVIsExistRecordPath(const std::string& recordPath);

  // Each call subscribes again.
  void RegisterVoiceCallBackEvent();
  void CallBackLuaPort(std::string_view methodName, std::optional<std::string_view> result);

 private:
  static VoiceEngine* GetEngine();
  static bool RefusesFileName(std::string_view fileName);
};

}  // namespace lantern
