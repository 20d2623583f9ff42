#include "engine/reflect/describe.h"
#include "platform/voice/game_voice_manager.h"

namespace lantern {
namespace {

template <auto kOperation, class... Args>
int Forward(GameVoiceManager&, Args... args) {
  return GameVoiceManager::CallEngine(kOperation, args...);
}

template <auto kOperation, class... Args>
constexpr auto ForwardLike(int (VoiceEngine::*)(Args...)) {
  return &Forward<kOperation, Args...>;
}

// A method that hands its arguments to an operation of the engine as they are.
template <auto kOperation>
constexpr auto kForward = ForwardLike<kOperation>(kOperation);

// A method for which scripts pass a text that the engine has no use for.
template <auto kOperation>
int ForwardWithoutText(GameVoiceManager&, std::string_view) {
  return GameVoiceManager::CallEngine(kOperation);
}

const Kind& kGameVoiceManagerClass =
    Describe<GameVoiceManager>("GameVoiceManager")
        .Exported()
        .StaticProperty("Instance", &GameVoiceManager::Instance)
        .Variable("GvInitVoice", &GameVoiceManager::GvInitVoice)
        .Method("CallBackLuaPort", &GameVoiceManager::CallBackLuaPort)
        .Method("RegisterVoiceCallBackEvent", &GameVoiceManager::RegisterVoiceCallBackEvent)
        .Method("GVPoll", &GameVoiceManager::GVPoll)
        .Method("GVPause", &GameVoiceManager::GVPause)
        .Method("GVResume", &GameVoiceManager::GVResume)
        .Method("VoiceGetFileParam", &GameVoiceManager::VoiceGetFileParam)
        .Method("GVClearRecordDir", &GameVoiceManager::GVClearRecordDir)
        .Method("GVGenerateFileName", &GameVoiceManager::GVGenerateFileName)
        .Method("GVIsExistRecordPath", &GameVoiceManager::GVIsExistRecordPath)

        .Method("GVSetAppInfo", kForward<&VoiceEngine::SetAppInfo>)
        .Method("GVSetServerInfo", kForward<&VoiceEngine::SetServerInfo>)
        .Method("GVInit", kForward<&VoiceEngine::Init>)
        .Method("GVSetModel", kForward<&VoiceEngine::SetModel>)
        .Method("GVEnableLog", kForward<&VoiceEngine::EnableLog>)
        .Method("GVSetBitRate", kForward<&VoiceEngine::SetBitRate>)
        .Method("GVSetDataFree", kForward<&VoiceEngine::SetDataFree>)

        .Method("GVJoinTeamRoom", kForward<&VoiceEngine::JoinTeamRoom>)
        .Method("GVJoinNationalRoom", kForward<&VoiceEngine::JoinNationalRoom>)
        .Method("GVJoinFMRoom", kForward<&VoiceEngine::JoinFMRoom>)
        .Method("GVJoinRangeRoom", kForward<&VoiceEngine::JoinRangeRoom>)
        .Method("GVQuitRoom", kForward<&VoiceEngine::QuitRoom>)
        .Method("GVChangeRole", &GameVoiceManager::GVChangeRole)
        .Method("GVUpdateCoordinate", kForward<&VoiceEngine::UpdateCoordinate>)
        .Method("GVEnableMultiRoom", kForward<&VoiceEngine::EnableMultiRoom>)
        .Method("GVEnableRoomMicrophone", kForward<&VoiceEngine::EnableRoomMicrophone>)
        .Method("GVEnableRoomSpeaker", kForward<&VoiceEngine::EnableRoomSpeaker>)
        .Method("GVForbidMemberVoice", &GameVoiceManager::GVForbidMemberVoice)

        .Method("GVApplyMessageKey", kForward<&VoiceEngine::ApplyMessageKey>)
        .Method("GVSetMaxMessageLength", kForward<&VoiceEngine::SetMaxMessageLength>)
        .Method("GVStartRecording", &GameVoiceManager::GVStartRecording)
        .Method("GVStopRecording", kForward<&VoiceEngine::StopRecording>)
        .Method("GVUploadRecordedFile", &GameVoiceManager::GVUploadRecordedFile)
        .Method("GVDownloadRecordedFile", &GameVoiceManager::GVDownloadRecordedFile)
        .Method("GVPlayRecordedFile", kForward<&VoiceEngine::PlayRecordedFile>)
        .Method("GVStopPlayFile", kForward<&VoiceEngine::StopPlayFile>)
        .Method("GVSpeechToText", kForward<&VoiceEngine::SpeechToText>)

        .Method("GVOpenMic", kForward<&VoiceEngine::OpenMic>)
        .Method("GVCloseMic", kForward<&VoiceEngine::CloseMic>)
        .Method("GVTestMic", kForward<&VoiceEngine::TestMic>)
        .Method("GVSetMicVolume", kForward<&VoiceEngine::SetMicVolume>)
        .Method("GVGetMicLevel", kForward<&VoiceEngine::GetMicLevel>)
        .Method("GVIsSpeaking", kForward<&VoiceEngine::IsSpeaking>)
        .Method("GVOpenSpeaker", kForward<&VoiceEngine::OpenSpeaker>)
        .Method("GVCloseSpeaker", kForward<&VoiceEngine::CloseSpeaker>)
        .Method("GVSetSpeakerVolume", kForward<&VoiceEngine::SetSpeakerVolume>)
        .Method("GVGetSpeakerLevel", kForward<&VoiceEngine::GetSpeakerLevel>)
        .Method("GVEnableSpeakerOn", kForward<&VoiceEngine::EnableSpeakerOn>)
        .Method("GVEnableBluetoothSCO", &GameVoiceManager::GVEnableBluetoothSCO)
        .Method("GVGetAudioDeviceConnectionState", kForward<&VoiceEngine::GetAudioDeviceConnectionState>)
        .Method("GVCheckDeviceMuteState", &ForwardWithoutText<&VoiceEngine::CheckDeviceMuteState>)
        .Method("GVGetHwState", kForward<&VoiceEngine::GetHwState>)
        .Method("GVSetVoiceEffects", kForward<&VoiceEngine::SetVoiceEffects>)
        .Method("GVEnableReverb", kForward<&VoiceEngine::EnableReverb>)
        .Method("GVSetReverbMode", kForward<&VoiceEngine::SetReverbMode>)
        .Method("GVGetVoiceIdentify", kForward<&VoiceEngine::GetVoiceIdentify>)

        .Method("GVEnableNativeBGMPlay", kForward<&VoiceEngine::EnableNativeBGMPlay>)
        .Method("GVSetBGMPath", kForward<&VoiceEngine::SetBGMPath>)
        .Method("GVSetBGMVol", kForward<&VoiceEngine::SetBGMVol>)
        .Method("GVStartBGMPlay", &ForwardWithoutText<&VoiceEngine::StartBGMPlay>)
        .Method("GVStopBGMPlay", &ForwardWithoutText<&VoiceEngine::StopBGMPlay>)
        .Method("GVPauseBGMPlay", &ForwardWithoutText<&VoiceEngine::PauseBGMPlay>)
        .Method("GVResumeBGMPlay", &ForwardWithoutText<&VoiceEngine::ResumeBGMPlay>)
        .Method("GVGetBGMPlayState", &ForwardWithoutText<&VoiceEngine::GetBGMPlayState>);

}  // namespace
}  // namespace lantern
