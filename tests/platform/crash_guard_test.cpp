/*
 * Checks how the scripts' crash guard hands its calls to a crash service and how log events travel
 * back to script functions. The fixture installs a strict mock before its first script line runs,
 * so a service call that a test did not announce fails that test. Outgoing calls are checked as
 * expectations, while incoming log lines are raised by hand through the event that the mock keeps.
 */
#include "platform/crash/crash_guard.h"

#include <gmock/gmock.h>

#include "engine/base/event.h"
#include "script_test.h"

namespace lantern {
namespace {

using Text = std::string_view;

class MockCrashService : public CrashService {
 public:
  MOCK_METHOD(void, SetDebugMode, (bool), (override));
  MOCK_METHOD(void, SetAutoReportLevel, (CrashSeverity), (override));
  MOCK_METHOD(void, SetQuitAfterException, (bool), (override));
  MOCK_METHOD(void, Configure, (Text, Text, Text, int64_t), (override));
  MOCK_METHOD(void, Start, (Text), (override));
  MOCK_METHOD(void, InstallExceptionHandler, (), (override));
  MOCK_METHOD(void, ReportException, (Text, Text), (override));
  MOCK_METHOD(void, ReportError, (Text, Text, Text), (override));
  MOCK_METHOD(void, WriteLog, (CrashSeverity, Text), (override));
  MOCK_METHOD(void, SetUserId, (Text), (override));
  MOCK_METHOD(void, SetScene, (int), (override));
  MOCK_METHOD(void, AddSceneData, (Text, Text), (override));
  // Backed by a real event rather than a mocked call, so a test can raise a log line itself and
  // count the listeners left.
  void AddLogCallback(const CrashLogCallback& callback) override { logged.AddListener(callback); }
  void RemoveLogCallback(const CrashLogCallback& callback) override { logged.RemoveListener(callback); }

  Event<Text, Text, LogKind> logged;
};

class CrashReports : public ScriptTest {
 protected:
  CrashReports() {
    CrashGuard::InstallService(service);
    Run("guard = SDKManager.crashGuardInstance");
  }
  // Runs before the base destructor, so the mock is replaced while the script host still exists.
  ~CrashReports() override { CrashGuard::InstallService(nullptr); }

  const std::shared_ptr<MockCrashService> service = std::make_shared<testing::StrictMock<MockCrashService>>();
};

// The script's first call passes false last and must reach nothing: no expectation names "off".
TEST_F(CrashReports, StartsTheServiceInOrderAndOnlyWhenAsked) {
  const testing::InSequence order;
  EXPECT_CALL(*service, SetDebugMode(true));
  EXPECT_CALL(*service, SetAutoReportLevel(CrashSeverity(5)));
  EXPECT_CALL(*service, Start("id"));
  EXPECT_CALL(*service, InstallExceptionHandler());
  EXPECT_CALL(*service, ReportException("boom", "in the bag"));
  // Braces and percent sign must arrive unchanged, which shows that the text is not taken as a
  // format.
  EXPECT_CALL(*service, WriteLog(CrashSeverity::Warning, "{0}%s"));
  Run(R"(guard:InitCrashGuard("off", true, false)
         guard:InitCrashGuard("id", true, true)
         guard:ReportDefaultException(select(2, pcall(error, "boom")), "in the bag")
         guard:ReportCustomGameLog(3, "{0}%s"))");
}

TEST_F(CrashReports, LogCallbacksLastUntilRemovedOrReleased) {
  Run(R"(function Kept(...) seen = table.concat({ ... }, " ") end
         guard:RegisterLogCallBack(Kept)
         guard:RegisterLogCallBack(error)
         guard:UnRegisterLogCallBack(error))");
  // Had `error` stayed registered, it would raise here. LogKind::Exception reaches the script as
  // the number 4.
  service->logged.Invoke("condition", "stack", LogKind::Exception);
  EXPECT_EQ(Show("seen"), "condition stack 4");
  CrashGuard::ReleaseLogCallbacks();
  // Kept was not unregistered by the script, so the release alone has to bring the count to zero.
  EXPECT_EQ(service->logged.Count(), 0u);
}

}  // namespace
}  // namespace lantern
