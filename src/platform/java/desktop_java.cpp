#include "platform/java/desktop_java.h"

#include <algorithm>

#include "assets/file_helper.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "platform/device/machine.h"

namespace lantern {
namespace {

using Arguments = std::span<const JavaValue>;

struct Method {
  std::string_view signature;
  JavaValue (*body)(Arguments);
};

class DesktopObject final : public JavaObject {
 public:
  explicit DesktopObject(std::span<const Method> methods) : _methods(methods) {}

 private:
  JavaValue Invoke(std::string_view signature, Arguments arguments) override {
    const auto method = std::ranges::find(_methods, signature, &Method::signature);
    if (method == _methods.end()) throw Error("No such Java method: {}", signature);
    return method->body(arguments);
  }

  std::span<const Method> _methods;
};

// Android's numbers for the sensors that a computer may have.
constexpr int kAccelerometer = 1;
constexpr int kGyroscope = 4;

JavaValue Nothing(Arguments) { return {}; }
JavaValue No(Arguments) { return false; }
JavaValue Unknown(Arguments) { return "Unknown"; }

template <auto kQuery>
JavaValue Ask(Arguments) {
  return kQuery();
}

const std::string& TextAt(Arguments arguments, size_t index) {
  return std::get<std::string>(arguments[index]);
}

std::optional<std::string> FindPackagedFile(const std::string& name) {
  if (!StaysInsideFolder(name)) return std::nullopt;
  const std::string path = Application::GetPackagePath() + "/" + name;
  return FileExists(path) ? std::optional(path) : std::nullopt;
}

std::optional<std::string> ReadPackagedFile(const std::string& name) {
  const std::optional<std::string> path = FindPackagedFile(name);
  return path ? ReadWholeFile(*path) : std::nullopt;
}

JavaValue ReadFileDataFromAssets(Arguments arguments) {
  std::optional<std::string> bytes = ReadPackagedFile(TextAt(arguments, 0));
  return bytes ? JavaValue(JavaBytes{std::move(*bytes)}) : JavaValue();
}

JavaValue IsExistAssetFile(Arguments arguments) { return FindPackagedFile(TextAt(arguments, 0)).has_value(); }

JavaValue CopyFile(Arguments arguments) {
  const std::optional<std::string> target = KFileHelper::ResolveDataPath(TextAt(arguments, 1));
  const std::optional<std::string> bytes = target ? ReadPackagedFile(TextAt(arguments, 0)) : std::nullopt;
  if (bytes) WriteFileAtomically(*target, *bytes);
  return bytes.has_value();
}

JavaValue GetDefaultSensor(Arguments arguments) {
  const int type = std::get<int>(arguments[0]);
  const bool present = (type == kAccelerometer && Machine::HasAccelerometer()) ||
                       (type == kGyroscope && Machine::HasGyroscope());
  return present ? JavaValue(std::make_shared<DesktopObject>(std::span<const Method>())) : JavaValue();
}

constexpr Method kSensorManager[] = {{"Object getDefaultSensor(int)", &GetDefaultSensor}};

JavaValue GetSystemService(Arguments arguments) {
  return TextAt(arguments, 0) == "sensor" ? JavaValue(std::make_shared<DesktopObject>(kSensorManager))
                                          : JavaValue();
}

constexpr Method kActivity[] = {
    {"byte[] readFileDataFromAssets(String)", &ReadFileDataFromAssets},
    {"boolean isExistAssetFile(String)", &IsExistAssetFile},
    {"boolean copyFile(String, String)", &CopyFile},

    {"Object getSystemService(String)", &GetSystemService},
    {"String getPhoneModel()", &Ask<&Machine::GetModel>},
    {"String getBrandName()", &Ask<&Machine::GetVendor>},
    {"String getManuFacturerName()", &Ask<&Machine::GetVendor>},
    {"String getSysVersion()", &Ask<&Machine::GetKernelVersion>},
    {"double getCpuUsage()", &Ask<&Machine::SampleCpuUsage>},
    {"long getFreeMemory()", &Ask<&Machine::GetFreeMemory>},
    {"String getPhoneSIM()", [](Arguments) { return JavaValue(""); }},
    {"String getDeviceId()", &Unknown},
    {"String getAndroidId()", &Unknown},
    {"String getMiit_mdidInfo(String)", [](Arguments) { return JavaValue("unknown"); }},
    {"boolean isNotchScreen()", &No},
    {"boolean isRootDevice()", &No},

    {"void initSDK()", &Nothing},
    {"void isShowLog(boolean)", &Nothing},
    {"void login()", &Nothing},
    {"void login(boolean, boolean)", &Nothing},
    {"void changeAccount(boolean, boolean)", &Nothing},
    {"void bindAccount()", &Nothing},
    {"boolean isSupportLogout()", &No},
    {"void loginOut()", &Nothing},
    {"boolean isSupportAccountCenter()", &No},
    {"void showAccountCenter()", &Nothing},
    {"boolean isSupportExit()", &No},
    {"void exit()", &Nothing},
    {"void restartApp()", &Nothing},
    {"void pay(String)", &Nothing},
    {"void share(String)", &Nothing},
    {"void submitUserExtraData(String)", &Nothing},
    {"void submitUserExtraDataOnExit(String)", &Nothing},
    {"void showDragIcon(int, int)", &Nothing},
    {"void showDragIcon(int, int, boolean)", &Nothing},
    {"void hideDragIcon()", &Nothing},
    {"void initKf(String)", &Nothing},
    {"void showKf(String)", &Nothing},
    {"void hideKf()", &Nothing},
    {"int getThirdSwitch()", [](Arguments) { return JavaValue(0); }},
    {"void setRegister(String, boolean)", &Nothing},
    {"void setPurchase(String, String, String, int, String, String, boolean, int)", &Nothing},
    {"void setUserUniqueID(String)", &Nothing},
    {"void androidFunc(String)", &Nothing},
    {"String androidFuncs()", &Nothing},
    {"boolean androidFuncb()", &No},
};

}  // namespace

std::shared_ptr<JavaObject> DesktopJava::GetCurrentActivity() {
  return std::make_shared<DesktopObject>(kActivity);
}

std::shared_ptr<JavaObject> DesktopJava::NewObject(std::string_view className) {
  if (className != "java.lang.Object") throw Error("No such Java class: {}", className);
  return std::make_shared<DesktopObject>(std::span<const Method>());
}

}  // namespace lantern
