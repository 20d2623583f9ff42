#include "core/byte_text.h"

#include <openssl/evp.h>

#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

const unsigned char* AsBytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* AsBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string DigestText(const EVP_MD* method, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(method), '\0');
  if (!EVP_Digest(bytes.data(), bytes.size(), AsBytes(digest), nullptr, method, nullptr)) {
    throw Error("the {} digest is not available", EVP_MD_get0_name(method));
  }
  return ToHex(digest);
}

}  // namespace

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
  return text;
}

std::string FromHex(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at + 1 < text.size(); at += 2) {
    const std::optional<uint32_t> byte = ParseHex(text.substr(at, 2));
    if (!byte) throw Error("the text is not hexadecimal at position {}", at);
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

std::string ToBase64(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(AsBytes(text), AsBytes(bytes), bytes.size());
  return text;
}

std::string FromBase64(std::string_view text) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string packed(text);
  std::erase_if(packed, [](char character) { return kBlanks.find(character) != kBlanks.npos; });

  // OpenSSL would take padding anywhere, and decodes it as zero bytes.
  const std::string_view digits = TrimEnd(packed, "=");
  const size_t padding = packed.size() - digits.size();
  if (packed.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(kAlphabet) != digits.npos) {
    throw Error("the text is not valid Base64");
  }
  std::string bytes(packed.size() / 4 * 3, '\0');
  EVP_DecodeBlock(AsBytes(bytes), AsBytes(packed), packed.size());
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string Md5Text(std::string_view bytes) { return DigestText(EVP_md5(), bytes); }

std::string Sha1Text(std::string_view bytes) { return DigestText(EVP_sha1(), bytes); }

}  // namespace lantern
