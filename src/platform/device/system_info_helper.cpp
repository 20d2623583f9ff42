#include "platform/device/system_info_helper.h"

#include "engine/base/number_text.h"
#include "engine/host/application.h"
#include "engine/host/screen.h"
#include "engine/reflect/describe.h"
#include "engine/render/graphics.h"
#include "platform/device/machine.h"

namespace lantern {

std::string SystemInfoHelper::GetResolution() {
  return fmt::format("{} x {} @ {}Hz", Screen::GetWidth(), Screen::GetHeight(), Screen::GetRefreshRate());
}

std::string SystemInfoHelper::GetDpi() { return ShortestText(Screen::GetDpi()); }

namespace {

constexpr int kLinuxFamily = 3;
constexpr int kDesktopDevice = 3;
constexpr int kOpenGlEs3 = 11;
constexpr int kNoGraphicsDevice = 4;
constexpr int kEs3ShaderLevel = 35;
constexpr int kFullNpotSupport = 2;
constexpr int kEveryTextureCopy = 31;

template <auto kValue>
auto Always() {
  return kValue;
}

std::optional<std::string> NoText() { return std::nullopt; }

template <auto kField>
auto FromGraphics() {
  return Graphics::GetDeviceInfo().*kField;
}

// Whether the context is OpenGL ES 3.<kMinor> or later.
template <int kMinor>
bool HasEs3() {
  return Graphics::GetDeviceInfo().version >= fmt::format("OpenGL ES 3.{}", kMinor);
}

const Kind& kSystemInfoHelperClass =
    Describe<SystemInfoHelper>("SystemInfoHelper")
        .Exported()
        .StaticProperty("ProductName", [] { return Application::kProductName; })
        .StaticProperty("UnsupportedIdentifier", [] { return std::string_view("n/a"); })
        .StaticProperty("DeviceModel", &Machine::GetModel)
        .StaticProperty("DeviceName", &Machine::GetName)
        .StaticProperty("DeviceType", &Always<kDesktopDevice>)
        .StaticProperty("DeviceUniqueIdentifier", &Machine::GetUniqueIdentifier)
        .StaticProperty("OperatingSystem", &Machine::GetOperatingSystem)
        .StaticProperty("OperatingSystemFamily", &Always<kLinuxFamily>)
        .StaticProperty("ProcessorCount", &Machine::GetProcessorCount)
        .StaticProperty("ProcessorFrequency", &Machine::GetProcessorFrequency)
        .StaticProperty("ProcessorType", &Machine::GetProcessorType)
        .StaticProperty("SystemMemorySize", &Machine::GetMemorySize)
        .StaticProperty("CurrentProcessUsedMemory", &Machine::GetProcessMemory)
        .StaticProperty("BatteryLevel", &Machine::GetBatteryLevel)
        .StaticProperty("BatteryStatus", &Machine::GetBatteryStatus)
        .StaticProperty("NetworkReachability", &Machine::GetReachability)
        .StaticProperty("SupportsAccelerometer", &Machine::HasAccelerometer)
        .StaticProperty("SupportsGyroscope", &Machine::HasGyroscope)
        .StaticProperty("SupportsAudio", &Machine::HasAudioDevice)
        .StaticProperty("SupportsLocationService", &Always<false>)
        .StaticProperty("SupportsVibration", &Always<false>)

        .StaticProperty("IosGeneration", &Always<0>)
        .StaticProperty("IosSystemVersion", &NoText)
        .StaticProperty("IosAdvertisingTrackingEnabled", &Always<false>)
        .StaticProperty("IosAdvertisingIdentifier", &NoText)

        .StaticProperty("Resolution", &SystemInfoHelper::GetResolution)
        .StaticProperty("DPI", &SystemInfoHelper::GetDpi)
        .StaticProperty("PhoneDeviceOrientation", &Screen::GetDeviceOrientation)

        .StaticProperty("GraphicsDeviceID", &Machine::GetGraphicsDeviceId)
        .StaticProperty("GraphicsDeviceVendorID", &Machine::GetGraphicsVendorId)
        .StaticProperty("GraphicsMemorySize", &Machine::GetGraphicsMemorySize)
        .StaticProperty("GraphicsDeviceName", &FromGraphics<&GraphicsDeviceInfo::name>)
        .StaticProperty("GraphicsDeviceVendor", &FromGraphics<&GraphicsDeviceInfo::vendor>)
        .StaticProperty("GraphicsDeviceVersion", &FromGraphics<&GraphicsDeviceInfo::version>)
        .StaticProperty("MaxTextureSize", &FromGraphics<&GraphicsDeviceInfo::maxTextureSize>)
        .StaticProperty("MaxCubemapSize", &FromGraphics<&GraphicsDeviceInfo::maxCubemapSize>)
        .StaticProperty("SupportedRenderTargetCount", &FromGraphics<&GraphicsDeviceInfo::maxRenderTargets>)
        .StaticProperty("GraphicsDeviceType", [] { return HasEs3<0>() ? kOpenGlEs3 : kNoGraphicsDevice; })
        .StaticProperty("GraphicsShaderLevel", [] { return HasEs3<0>() ? kEs3ShaderLevel : 0; })
        .StaticProperty("NpotSupport", [] { return HasEs3<0>() ? kFullNpotSupport : 0; })
        .StaticProperty("CopyTextureSupport", [] { return HasEs3<2>() ? kEveryTextureCopy : 0; })
        .StaticProperty("Supports2DArrayTextures", &HasEs3<0>)
        .StaticProperty("Supports3DRenderTextures", &HasEs3<0>)
        .StaticProperty("Supports3DTextures", &HasEs3<0>)
        .StaticProperty("SupportsImageEffects", &HasEs3<0>)
        .StaticProperty("SupportsInstancing", &HasEs3<0>)
        .StaticProperty("SupportsRawShadowDepthSampling", &HasEs3<0>)
        .StaticProperty("SupportsRenderToCubemap", &HasEs3<0>)
        .StaticProperty("SupportsShadows", &HasEs3<0>)
        .StaticProperty("SupportsComputeShaders", &HasEs3<1>)
        .StaticProperty("SupportsCubemapArrayTextures", &HasEs3<2>)
        .StaticProperty("SupportsMotionVectors", &Always<false>)
        .StaticProperty("SupportsSparseTextures", &Always<false>)
        .StaticProperty("GraphicsMultiThreaded", &Always<false>)
        .StaticProperty("GraphicsUVStartsAtTop", &Always<false>)
        .StaticProperty("UsesReversedZBuffer", &Always<false>);

}  // namespace
}  // namespace lantern
