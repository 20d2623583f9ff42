// A voice engine whose calls a test can expect.
#pragma once

#include <gmock/gmock.h>

#include "platform/voice/voice_engine.h"

namespace lantern {

// Each method returns an int, and one that is expected without an action returns 0, gMock's
// default for numbers. The `override` in each line stops the build when a signature no longer
// matches VoiceEngine. The events that tests raise, such as roomJoined, are inherited and not
// mocked. Text arrives as a view, so an action that keeps it beyond the call has to copy it.
class MockVoiceEngine : public VoiceEngine {
 public:
  // A test can raise the inherited events from this method's action, and so act as an engine that
  // reports during its poll.
  MOCK_METHOD(int, Poll, (), (override));
  MOCK_METHOD(int, Pause, (), (override));
  MOCK_METHOD(int, Resume, (), (override));
  // Three arguments of one type compile in any order, so an expectation has to give their values
  // to notice a swap.
  MOCK_METHOD(int, SetAppInfo, (std::string_view, std::string_view, std::string_view), (override));
  MOCK_METHOD(int, SetServerInfo, (std::string_view), (override));
  MOCK_METHOD(int, Init, (), (override));
  MOCK_METHOD(int, SetModel, (int), (override));
  MOCK_METHOD(int, EnableLog, (bool), (override));
  MOCK_METHOD(int, SetBitRate, (int), (override));
  MOCK_METHOD(int, SetDataFree, (bool), (override));
  MOCK_METHOD(int, JoinTeamRoom, (std::string_view, int), (override));
  MOCK_METHOD(int, JoinNationalRoom, (std::string_view, int, int), (override));
  MOCK_METHOD(int, JoinFMRoom, (std::string_view, int), (override));
  MOCK_METHOD(int, JoinRangeRoom, (std::string_view, int), (override));
  MOCK_METHOD(int, QuitRoom, (std::string_view, int), (override));
  // The number comes before the room, the reverse of the script's GVChangeRole("room", 2).
  MOCK_METHOD(int, ChangeRole, (int, std::string_view), (override));
  // The 64-bit coordinates take values beyond the range of an int, such as 2^40.
  MOCK_METHOD(int, UpdateCoordinate, (std::string_view, int64_t, int64_t, int64_t, int64_t), (override));
  MOCK_METHOD(int, EnableMultiRoom, (bool), (override));
  MOCK_METHOD(int, EnableRoomMicrophone, (std::string_view, bool), (override));
  MOCK_METHOD(int, EnableRoomSpeaker, (std::string_view, bool), (override));
  // The flag stands before the room here and after it in the script's call.
  MOCK_METHOD(int, ForbidMemberVoice, (int, bool, std::string_view), (override));
  MOCK_METHOD(int, ApplyMessageKey, (int), (override));
  MOCK_METHOD(int, SetMaxMessageLength, (int), (override));
  // Receives the full path below the record folder, whereas PlayRecordedFile receives the name
  // just as the script gave it.
  MOCK_METHOD(int, StartRecording, (std::string_view), (override));
  MOCK_METHOD(int, StopRecording, (), (override));
  MOCK_METHOD(int, UploadRecordedFile, (std::string_view, int), (override));
  MOCK_METHOD(int, DownloadRecordedFile, (std::string_view, std::string_view, int), (override));
  MOCK_METHOD(int, PlayRecordedFile, (std::string_view), (override));
  MOCK_METHOD(int, StopPlayFile, (), (override));
  MOCK_METHOD(int, SpeechToText, (std::string_view, int, int), (override));
  // The last two arguments are results. An expectation without an action leaves them untouched, so
  // a test sets them with SetArgReferee<1> and SetArgReferee<2>.
  MOCK_METHOD(int, GetFileParam, (std::string_view, int&, float&), (override));
  MOCK_METHOD(int, OpenMic, (), (override));
  MOCK_METHOD(int, CloseMic, (), (override));
  MOCK_METHOD(int, TestMic, (), (override));
  MOCK_METHOD(int, SetMicVolume, (int), (override));
  MOCK_METHOD(int, GetMicLevel, (bool), (override));
  MOCK_METHOD(int, IsSpeaking, (), (override));
  MOCK_METHOD(int, OpenSpeaker, (), (override));
  MOCK_METHOD(int, CloseSpeaker, (), (override));
  MOCK_METHOD(int, SetSpeakerVolume, (int), (override));
  MOCK_METHOD(int, GetSpeakerLevel, (), (override));
  MOCK_METHOD(int, EnableSpeakerOn, (bool), (override));
  MOCK_METHOD(int, EnableBluetoothSCO, (bool), (override));
  MOCK_METHOD(int, GetAudioDeviceConnectionState, (), (override));
  MOCK_METHOD(int, CheckDeviceMuteState, (), (override));
  MOCK_METHOD(int, GetHwState, (), (override));
  MOCK_METHOD(int, SetVoiceEffects, (int), (override));
  MOCK_METHOD(int, EnableReverb, (bool), (override));
  MOCK_METHOD(int, SetReverbMode, (int), (override));
  MOCK_METHOD(int, GetVoiceIdentify, (), (override));
  MOCK_METHOD(int, EnableNativeBGMPlay, (bool), (override));
  MOCK_METHOD(int, SetBGMPath, (std::string_view), (override));
  MOCK_METHOD(int, SetBGMVol, (int), (override));
  // Has no parameter: the argument that a script gives to GVStartBGMPlay is dropped on the way.
  MOCK_METHOD(int, StartBGMPlay, (), (override));
  MOCK_METHOD(int, StopBGMPlay, (), (override));
  MOCK_METHOD(int, PauseBGMPlay, (), (override));
  MOCK_METHOD(int, ResumeBGMPlay, (), (override));
  MOCK_METHOD(int, GetBGMPlayState, (), (override));
};

}  // namespace lantern
