// Who the device is and how it is connected, in the texts that servers and telemetry expect.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// The first that is known of the phone's device id, its Android id, its OAID and the machine's own
// identifier.
std::string GetDeviceId();
// The advertising ids OAID, VAID and AAID, each "unknown" when it is not available. After an empty or broken
// reply, the Java side is not asked again.
std::vector<std::string> GetDeviceidOaids();

std::string GetDeviceType();
// The brand.
std::optional<std::string> GetDevice();
// From the SIM's operator code.
std::string GetCarrierName(std::string_view flag);
std::string GetNetworkState();

}  // namespace lantern
