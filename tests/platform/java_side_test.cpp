/*
 * Checks how the scripts' Android classes call Java methods, using a fake that is at once the
 * bridge, the current activity and any object a Java call returns. A test fills a table from
 * signature to answer; each call is recorded and then looked up there, and a signature without an
 * answer throws as a failed call would. One fake serves the whole process, so the fixture empties
 * its tables before each test.
 */
#include <map>

#include <gmock/gmock.h>

#include "platform/java/java_bridge.h"
#include "script_test.h"

namespace lantern {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A Java side that has only the methods that a test gives it.
class Phone final : public JavaBridge, public JavaObject, public std::enable_shared_from_this<Phone> {
 public:
  // Needs an owning shared_ptr to exist already, which the fixture's static `phone` provides.
  std::shared_ptr<JavaObject> GetCurrentActivity() override { return shared_from_this(); }
  std::shared_ptr<JavaObject> NewObject(std::string_view) override { return nullptr; }

  std::map<std::string, JavaValue> answers;
  std::vector<std::string> calls;

 private:
  JavaValue Invoke(std::string_view signature, std::span<const JavaValue>) override {
    // Records first and looks up second, so a call that fails still shows in `calls`. `at` throws
    // std::out_of_range for a signature that has no answer.
    return answers.at(calls.emplace_back(signature));
  }
};

class JavaSide : public ScriptTest {
 protected:
  JavaSide() {
    // The publisher's bridge keeps its activity for the whole process.
    JavaBridge::Install(phone);
    phone->answers.clear();
    phone->calls.clear();
    Run("sdk = VornSDKAndroid.Instance");
  }

  static inline const auto phone = std::make_shared<Phone>();
};

// None of the void methods has an answer, so each one throws, yet the script carries on to the
// next. A true isSupportExit() is followed by exit(), whereas a false isSupportLogout() is
// followed by nothing.
TEST_F(JavaSide, FindsMethodsBySignatureAndStartsWhatIsSupported) {
  phone->answers = {{"boolean isSupportExit()", true}, {"boolean isSupportLogout()", false}};
  Run("sdk:OnLoginIn() sdk:OnLoginIn(false, false) sdk:ShowDragIconB(1, 2, true)");
  EXPECT_EQ(Show("sdk:IsSupportExit()"), "true");
  EXPECT_EQ(Show("sdk:IsSupportLoginOut()"), "false");
  EXPECT_THAT(phone->calls, ElementsAre("void login()", "void login(boolean, boolean)",
                                        "void showDragIcon(int, int, boolean)", "boolean isSupportExit()",
                                        "void exit()", "boolean isSupportLogout()"));
}

// With no answers at all, the failing queries fall back to 0 and nil. The warning names the
// parameter's type, String, and not its value.
TEST_F(JavaSide, AFailedCallWarnsWithoutItsArguments) {
  Run("sdk:OnPay('secret')");
  EXPECT_EQ(Show("sdk:GetDeviceRoot()"), "0");
  EXPECT_EQ(Show("sdk:GetPhoneModel()"), "nil");
  EXPECT_THAT(ReadLog(),
              AllOf(HasSubstr("VornSDKCall Exception："), HasSubstr("methodName：pay，param：String"),
                    HasSubstr("VornSDKCallT Exception："), Not(HasSubstr("secret"))));
}

TEST_F(JavaSide, TellsSensorsApart) {
  // Inserts an empty value, the case of no sensor service. The reference stays valid while other
  // answers are added, since std::map does not move its elements.
  JavaValue& service = phone->answers["Object getSystemService(String)"];
  EXPECT_EQ(Show("AndroidUtils.GetSenerValueByType(1)"), "");
  service = phone;
  EXPECT_EQ(Show("AndroidUtils.GetSenerValueByType(1)"), "-1");
  phone->answers["Object getDefaultSensor(int)"] = phone;
  EXPECT_EQ(Show("AndroidUtils.GetSenerValueByType(1)"), "0");
  // The phone is among its own answers by now; clearing them ends that.
  phone->answers.clear();
}

// The steps depend on their order. A reply that starts with -1 is passed over for "imei",
// "Unknown" gives way to "android", and an empty Android id to the machine's own. A reply that
// starts with 0 then supplies "oaid".
TEST_F(JavaSide, TheDeviceIdFallsBackAndABrokenReplyEndsTheQueries) {
  JavaValue& deviceId = phone->answers["String getDeviceId()"] = "imei";
  JavaValue& androidId = phone->answers["String getAndroidId()"] = "android";
  JavaValue& reply = phone->answers["String getMiit_mdidInfo(String)"] = "-1|a|b|c";
  const std::string machineId = Show("SystemInfoHelper.DeviceUniqueIdentifier");
  EXPECT_EQ(Show("SDKManager.GetDeviceId()"), "imei");
  deviceId = "Unknown";
  EXPECT_EQ(Show("SDKManager.GetDeviceId()"), "android");
  androidId = JavaValue();
  EXPECT_EQ(Show("SDKManager.GetDeviceId()"), machineId);
  reply = "0|oaid|vaid|aaid";
  EXPECT_EQ(Show("SDKManager.GetDeviceId()"), "oaid");
  EXPECT_EQ(Show("SDKManager.GetDeviceidOaids()[2]"), "aaid");

  // An empty middle part makes the reply broken: the entries read "unknown" and an error is
  // logged. It has to come last, because even the good reply after it is no longer used and the
  // machine's id is returned.
  reply = "0|oaid||aaid";
  EXPECT_EQ(Show("SDKManager.GetDeviceidOaids()[0]"), "unknown");
  EXPECT_THAT(Logger::TakeLastErrors().value_or(""), HasSubstr("oaid;  : "));
  reply = "0|oaid|vaid|aaid";
  EXPECT_EQ(Show("SDKManager.GetDeviceId()"), machineId);
}

}  // namespace
}  // namespace lantern
