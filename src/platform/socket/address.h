// Chooses the address that a host text stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lantern {

enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

struct HostAddress {
  std::string text;
  ADDRESSFAM family = ADDRESSFAM::IPv4;
};

// AF_INET or AF_INET6.
int ToSystemFamily(ADDRESSFAM family);

// Whether four dotted groups of one to three digits stand anywhere in the text, between word boundaries.
bool IsIPAddress(std::string_view data);

// A literal as IPv4; for a name, its first IPv6 address, or else its first IPv4 address. Blocks while it
// resolves.
std::optional<HostAddress> ChooseAddress(const std::string& host);

}  // namespace lantern
