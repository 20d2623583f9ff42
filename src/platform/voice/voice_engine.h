// What the client asks of a voice-chat service.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/event.h"

namespace lantern {

// Operations answer with the service's own result codes. Main thread only.
class VoiceEngine {
 public:
  virtual ~VoiceEngine() = default;

  // Raises the events that have come up since the last call.
  virtual int Poll() = 0;
  virtual int Pause() = 0;
  virtual int Resume() = 0;

  // Set-up.
  virtual int SetAppInfo(std::string_view appid, std::string_view appkey, std::string_view userId) = 0;
  virtual int SetServerInfo(std::string_view url) = 0;
  virtual int Init() = 0;
  virtual int SetModel(int model) = 0;
  virtual int EnableLog(bool enable) = 0;
  virtual int SetBitRate(int bitrate) = 0;
  virtual int SetDataFree(bool enable) = 0;

  // Rooms.
  virtual int JoinTeamRoom(std::string_view roomName, int msTimeout) = 0;
  virtual int JoinNationalRoom(std::string_view roomName, int roleType, int msTimeout) = 0;
  virtual int JoinFMRoom(std::string_view roomID, int msTimeout) = 0;
  virtual int JoinRangeRoom(std::string_view roomName, int msTimeout) = 0;
  virtual int QuitRoom(std::string_view roomName, int msTimeout) = 0;
  virtual int ChangeRole(int roleType, std::string_view roomName) = 0;
  virtual int UpdateCoordinate(std::string_view roomName, int64_t x, int64_t y, int64_t z, int64_t r) = 0;
  virtual int EnableMultiRoom(bool enable) = 0;
  virtual int EnableRoomMicrophone(std::string_view roomName, bool enable) = 0;
  virtual int EnableRoomSpeaker(std::string_view roomName, bool enable) = 0;
  virtual int ForbidMemberVoice(int member, bool enable, std::string_view roomName) = 0;

  // Recorded messages.
  virtual int ApplyMessageKey(int msTimeout) = 0;
  virtual int SetMaxMessageLength(int msTime) = 0;
  virtual int StartRecording(std::string_view path) = 0;
  virtual int StopRecording() = 0;
  virtual int UploadRecordedFile(std::string_view path, int msTimeout) = 0;
  virtual int DownloadRecordedFile(std::string_view fileID, std::string_view path, int msTimeout) = 0;
  virtual int PlayRecordedFile(std::string_view path) = 0;
  virtual int StopPlayFile() = 0;
  virtual int SpeechToText(std::string_view fileID, int language, int msTimeout) = 0;
  virtual int GetFileParam(std::string_view path, int& bytes, float& seconds) = 0;

  // Devices and effects.
  virtual int OpenMic() = 0;
  virtual int CloseMic() = 0;
  virtual int TestMic() = 0;
  virtual int SetMicVolume(int vol) = 0;
  virtual int GetMicLevel(bool fadeOut) = 0;
  virtual int IsSpeaking() = 0;
  virtual int OpenSpeaker() = 0;
  virtual int CloseSpeaker() = 0;
  virtual int SetSpeakerVolume(int vol) = 0;
  virtual int GetSpeakerLevel() = 0;
  virtual int EnableSpeakerOn(bool enable) = 0;
  virtual int EnableBluetoothSCO(bool enable) = 0;
  virtual int GetAudioDeviceConnectionState() = 0;
  virtual int CheckDeviceMuteState() = 0;
  virtual int GetHwState() = 0;
  virtual int SetVoiceEffects(int mode) = 0;
  virtual int EnableReverb(bool enable) = 0;
  virtual int SetReverbMode(int model) = 0;
  virtual int GetVoiceIdentify() = 0;

  // Background music.
  virtual int EnableNativeBGMPlay(bool enable) = 0;
  virtual int SetBGMPath(std::string_view path) = 0;
  virtual int SetBGMVol(int vol) = 0;
  virtual int StartBGMPlay() = 0;
  virtual int StopBGMPlay() = 0;
  virtual int PauseBGMPlay() = 0;
  virtual int ResumeBGMPlay() = 0;
  virtual int GetBGMPlayState() = 0;

  // All but the last start with the completion code.
  using Text = std::string_view;
  Event<int, Text, int> roomJoined;  // room, member
  Event<int, Text, int> roomLeft;    // room, member
  Event<int> messageKeyApplied;
  Event<int, Text, Text> recordingUploaded;         // path, file id
  Event<int, Text, Text> recordingDownloaded;       // path, file id
  Event<int, Text> recordingPlayed;                 // path
  Event<int, Text, Text> speechConverted;           // file id, text
  Event<int, int, Text, Text> streamConverted;      // error, text, path
  Event<int, Text, int, int> roleChanged;           // room, member, role
  Event<std::span<const int>> memberStatesChanged;  // pairs of member and state
};

}  // namespace lantern
