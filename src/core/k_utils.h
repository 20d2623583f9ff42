// The checksum of downloaded files and the scrambling of API bodies. Any thread may use them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lantern {

class KUtils {
 public:
  // The standard CRC-32.
  static uint32_t CRC(std::string_view bytes);
  // XORs in place with the repeating token, so a second call restores the bytes. Throws for an empty token,
  // unless there are no bytes.
  static std::string& Encrypt(std::string_view token, std::string& bytes);
};

}  // namespace lantern
