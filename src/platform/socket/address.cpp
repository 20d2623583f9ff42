/*
 * Turns a host text into one address to connect to. ChooseAddress takes a text with a dotted IPv4
 * literal as it stands; otherwise it resolves the name and searches the result list by family,
 * preferring IPv6 when this device can open such a socket. No state is kept between calls.
 */
#include "platform/socket/address.h"

#include <algorithm>
#include <cctype>

#include <netdb.h>
#include <sys/socket.h>

#include "core/logger.h"
#include "engine/base/error.h"
#include "engine/base/scope_exit.h"
#include "platform/file_descriptor.h"

namespace lantern {
namespace {

bool IsWordCharacter(unsigned char byte) { return byte >= 0x80 || byte == '_' || std::isalnum(byte); }

bool StartsWithDottedQuad(std::string_view text) {
  for (int group = 0; group < 4; ++group) {
    if (group > 0) {
      if (!text.starts_with('.')) return false;
      text.remove_prefix(1);
    }
    // The search gives npos when the digits run to the end; min turns that into the remaining
    // length.
    const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits < 1 || digits > 3) return false;
    text.remove_prefix(digits);
  }
  return text.empty() || !IsWordCharacter(text.front());
}

bool SupportsIPv6() {
  // The temporary descriptor closes at once; what counts is whether the socket could be opened.
  return static_cast<bool>(FileDescriptor(socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0)));
}

std::optional<HostAddress> GetIPAddress(const addrinfo* list, ADDRESSFAM family) {
  for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
    if (entry->ai_family != ToSystemFamily(family)) continue;
    char text[NI_MAXHOST];
    // NI_NUMERICHOST writes the address in digits, without a reverse lookup.
    if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
      return HostAddress{text, family};
    }
  }
  return std::nullopt;
}

}  // namespace

int ToSystemFamily(ADDRESSFAM family) { return family == ADDRESSFAM::IPv6 ? AF_INET6 : AF_INET; }

bool IsIPAddress(std::string_view data) {
  for (size_t i = 0; i < data.size(); ++i) {
    if ((i == 0 || !IsWordCharacter(data[i - 1])) && StartsWithDottedQuad(data.substr(i))) return true;
  }
  return false;
}

std::optional<HostAddress> ChooseAddress(const std::string& host) {
  if (IsIPAddress(host)) return HostAddress{host, ADDRESSFAM::IPv4};
  if (host.empty()) return std::nullopt;

  const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
  addrinfo* list = nullptr;
  if (const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &list)) {
    Logger::Excepation("GetIPAddress", Error(gai_strerror(failure)));
    return std::nullopt;
  }
  const ScopeExit release([list] { freeaddrinfo(list); });
  const std::optional<HostAddress> modern = GetIPAddress(list, ADDRESSFAM::IPv6);
  // The socket probe runs only when there is an IPv6 entry to use.
  return modern && SupportsIPv6() ? modern : GetIPAddress(list, ADDRESSFAM::IPv4);
}

}  // namespace lantern
