/*
 * Checks how the scripts' voice manager forwards calls to a voice engine and turns the engine's
 * events into script callbacks. The manager gets its engine from a factory that the fixture
 * installs, and that factory hands out whatever the `engine` field holds at that moment. Calls go
 * from a Lua line through the manager to the strict mock; events go the other way, raised by the
 * test on the mock and collected in a Lua table.
 */
#include "mock_voice_engine.h"
#include "platform/voice/game_voice_manager.h"
#include "script_test.h"

namespace lantern {
namespace {

using testing::_;
using testing::DoAll;
using testing::Return;
using testing::SetArgReferee;

class Voice : public ScriptTest {
 protected:
  Voice() {
    // Reads the field at each call, so a test can withhold the engine or supply it later.
    GameVoiceManager::SetEngineFactory([this] { return engine; });
    Run("voice = GameVoiceManager.Instance");
  }
  // The factory captured this fixture, so it must not stay installed once the fixture is gone.
  ~Voice() override { GameVoiceManager::SetEngineFactory(nullptr); }

  std::shared_ptr<MockVoiceEngine> engine = std::make_shared<testing::StrictMock<MockVoiceEngine>>();
};

// Without an engine the answer is -999, and the next call asks the factory again. Once an engine
// has been obtained the manager keeps it: with the field back to null, Init still runs a second
// time and gives 7.
TEST_F(Voice, AsksForAnEngineUntilItHasOne) {
  const auto later = std::exchange(engine, nullptr);
  EXPECT_EQ(Show("voice:GVInit()"), "-999");
  EXPECT_CALL(*later, Init()).Times(2).WillRepeatedly(Return(7));
  engine = later;
  EXPECT_EQ(Show("voice:GVInit()"), "7");
  engine = nullptr;
  EXPECT_EQ(Show("voice:GVInit()"), "7");
}

TEST_F(Voice, PassesArgumentsInTheEnginesOrder) {
  // Recording, uploading and downloading turn "a.dat" into this path, while playing passes the
  // bare name on.
  const std::string path = Application::GetPersistentDataPath() + "/records/a.dat";
  EXPECT_CALL(*engine, ChangeRole(2, "room"));
  EXPECT_CALL(*engine, ForbidMemberVoice(5, true, "room"));
  // A Lua number is a double, which holds 2^40 exactly; the value would not fit in 32 bits.
  EXPECT_CALL(*engine, UpdateCoordinate("room", int64_t(1) << 40, 2, 3, 4));
  EXPECT_CALL(*engine, StartBGMPlay());
  EXPECT_CALL(*engine, StartRecording(std::string_view(path)));
  EXPECT_CALL(*engine, UploadRecordedFile(std::string_view(path), 9));
  EXPECT_CALL(*engine, DownloadRecordedFile("id", std::string_view(path), 9));
  EXPECT_CALL(*engine, PlayRecordedFile("a.dat"));
  Run(R"(voice:GVChangeRole("room", 2)
         voice:GVForbidMemberVoice(5, "room", true)
         voice:GVUpdateCoordinate("room", 2^40, 2, 3, 4)
         voice:GVStartBGMPlay("unused")
         voice:GVStartRecording("a.dat")
         voice:GVUploadRecordedFile("a.dat", 9)
         voice:GVDownloadRecordedFile("id", "a.dat", 9)
         voice:GVPlayRecordedFile("a.dat"))");

  // Argument indexes count from 0. The script gets the return code and both results joined as
  // text, and its own two 1s do not show.
  EXPECT_CALL(*engine, GetFileParam("p", _, _))
      .WillOnce(DoAll(SetArgReferee<1>(80), SetArgReferee<2>(1.1f), Return(0)));
  EXPECT_EQ(Show("voice:VoiceGetFileParam('p', 1, 1)"), "0|80|1.1");
}

TEST_F(Voice, RefusesNamesThatLeaveTheRecordFolder) {
  // One name climbs out at once, one climbs out after entering a folder, and one holds a zero
  // byte, at which a C string would end.
  for (const char* call :
       {"voice:GVStartRecording('../lua.pk')", "voice:GVUploadRecordedFile('a/../../x', 1)",
        "voice:GVDownloadRecordedFile('id', 'a\\0b', 1)"}) {
    // No engine call is expected, so the strict mock also fails the test if a refused name gets
    // through.
    EXPECT_EQ(Show(call), "-1");
    EXPECT_TRUE(Logger::TakeLastErrors());
  }
}

TEST_F(Voice, RelaysEventsInsideThePoll) {
  Run(R"(seen = {}
         GameVoiceSDK = {}
         for name in ("OnJoinRoom OnQuitRoom OnApplyMessageKey OnUploadReccordFile OnDownloadRecordFile " ..
                      "OnPlayRecordFile OnSpeechToText OnStreamSpeechToText OnRoleChangeComplete"):gmatch("%S+") do
           GameVoiceSDK[name .. "Result"] = function(text) seen[#seen + 1] = name .. " " .. text end
         end
         voice:RegisterVoiceCallBackEvent())");
  // Each event is raised while GVPoll is running. Some arguments change places on the way to the
  // script: an upload raised as (11, "P", "F") arrives as "11|F|P", and the stream result's 0
  // moves to the end.
  EXPECT_CALL(*engine, Poll()).WillOnce([this] {
    engine->roomJoined.Invoke(1, "room", 4);
    engine->roomLeft.Invoke(6, "", 4);
    engine->messageKeyApplied.Invoke(7);
    engine->recordingUploaded.Invoke(11, "P", "F");
    engine->recordingDownloaded.Invoke(13, "P", "F");
    engine->recordingPlayed.Invoke(21, "P");
    engine->speechConverted.Invoke(15, "F", "你好");
    engine->streamConverted.Invoke(18, 0, "R", "P");
    engine->roleChanged.Invoke(22, "room", 4, 2);
    // Has no counterpart among the script functions, so ten events leave nine entries.
    engine->memberStatesChanged.Invoke({});
    return 0;
  });
  Run("voice:GVPoll()");
  EXPECT_EQ(Show("table.concat(seen, ', ')"),
            "OnJoinRoom 1|room|4, OnQuitRoom 6||4, OnApplyMessageKey 7, OnUploadReccordFile 11|F|P, "
            "OnDownloadRecordFile 13|F|P, OnPlayRecordFile 21|P, OnSpeechToText 15|F|你好, "
            "OnStreamSpeechToText 18|P|R|0, OnRoleChangeComplete 22|room|4|2");

  // Registering again adds a second set of listeners instead of replacing the first, so one event
  // is seen twice.
  Run("seen = {} voice:RegisterVoiceCallBackEvent()");
  engine->messageKeyApplied.Invoke(7);
  EXPECT_EQ(Show("#seen"), "2");
}

}  // namespace
}  // namespace lantern
