#include "core/k_utils.h"

#include "engine/base/compression.h"
#include "engine/base/error.h"

namespace lantern {

uint32_t KUtils::CRC(std::string_view bytes) { return Crc32(bytes); }

std::string& KUtils::Encrypt(std::string_view token, std::string& bytes) {
  if (token.empty() && !bytes.empty()) throw Error("cannot scramble with an empty token");
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= token[i % token.size()];
  return bytes;
}

}  // namespace lantern
