/*
 * Turns text into digests, cipher text and parameter encodings, and most of them back again. Both
 * ciphers run through RunCipher, which reports failure as an empty optional: RunDes turns that
 * into an exception, while RunAes passes it on for its caller to judge. The character swaps read
 * one table per encoding, forwards in Encode and backwards in Decode. Decrypted and Base64-decoded
 * bytes pass through ToValidUtf8 before they are returned, since they can hold anything.
 */
#include "core/crypto_helper.h"

#include <memory>
#include <span>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "core/byte_text.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/text_util.h"
#include "engine/host/deployment.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

enum class Direction { Decrypt, Encrypt };

struct Substitute {
  std::string_view plain;
  std::string_view encoded;
};

// The swaps run one after another over the whole text, so no replacement may contain a character
// that a later row looks for, in either direction.
constexpr Substitute kUrlSubstitutes[] = {{"+", "＋"}, {"=", "＝"}, {"&", "＆"}, {"?", "？"}};
constexpr Substitute kBase64Substitutes[] = {{"+", "~"}, {"/", "@"}, {"=", "$"}};
constexpr size_t kDesBlockSize = 8;
constexpr size_t kAesBlockSize = 16;

std::string Encode(std::string text, std::span<const Substitute> substitutes) {
  for (const auto& [plain, encoded] : substitutes) text = ReplaceAll(text, plain, encoded);
  return text;
}

std::string Decode(std::string text, std::span<const Substitute> substitutes) {
  for (const auto& [plain, encoded] : substitutes) text = ReplaceAll(text, encoded, plain);
  return text;
}

// CBC with PKCS#7 padding. Freeing the context clears the key material.
std::optional<std::string> RunCipher(const EVP_CIPHER* cipher, Direction direction, std::string_view input,
                                     std::string_view key, std::string_view iv) {
  const auto bytes = [](std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
  };
  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                           &EVP_CIPHER_CTX_free);
  // Padding makes encrypted output longer than its input, by up to a whole block: 16 bytes under
  // AES become 32.
  std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  auto* target = reinterpret_cast<unsigned char*>(output.data());
  int bodySize = 0;
  int tailSize = 0;
  // The order is fixed, and || stops at the first call that fails. Update writes the whole blocks;
  // Final then appends the padded last block or, in decryption, checks the padding and fails if it
  // is malformed.
  if (!context ||
      !EVP_CipherInit_ex(context.get(), cipher, nullptr, bytes(key), bytes(iv),
                         direction == Direction::Encrypt) ||
      !EVP_CipherUpdate(context.get(), target, &bodySize, bytes(input), input.size()) ||
      !EVP_CipherFinal_ex(context.get(), target + bodySize, &tailSize)) {
    ERR_clear_error();  // or HTTPS on this thread would find it
    return std::nullopt;
  }
  // Cuts the buffer to what was written. Encrypting 5 bytes with AES gives a body of 0 and a tail
  // of 16, so 16 bytes remain.
  output.resize(bodySize + tailSize);
  return output;
}

// OpenSSL has single DES switched off, but triple DES with one key taken thrice is the same cipher.
std::string RunDes(Direction direction, std::string_view input, std::string_view key, std::string_view iv) {
  // OpenSSL receives bare pointers and reads as many bytes as the cipher needs, so a short key or
  // IV would be read past its end.
  if (key.size() != kDesBlockSize || iv.size() != kDesBlockSize)
    throw Error("a DES key and IV must be 8 bytes each");
  const auto output = RunCipher(EVP_des_ede3_cbc(), direction, input, fmt::format("{0}{0}{0}", key), iv);
  if (!output) throw Error("DES failed: the key is wrong or the data is damaged");
  return *output;
}

// The key's length chooses the variant: 16, 24 or 32 bytes for AES-128, AES-192 or AES-256. A key
// of another length, or an IV that is not 16 bytes, gives nothing, just as a failed cipher run
// does.
std::optional<std::string> RunAes(Direction direction, std::string_view input, std::string_view key,
                                  std::string_view iv) {
  for (const EVP_CIPHER* cipher : {EVP_aes_128_cbc(), EVP_aes_192_cbc(), EVP_aes_256_cbc()}) {
    if (EVP_CIPHER_get_key_length(cipher) == std::ssize(key) && iv.size() == kAesBlockSize) {
      return RunCipher(cipher, direction, input, key, iv);
    }
  }
  return std::nullopt;
}

std::string ReadFileOrThrow(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) throw Error("cannot read the file {}", path);
  return std::move(*bytes);
}

}  // namespace

std::string CryptoHelper::GetKey() { return Deployment::GetCipherKey(); }

// Hyphens and case are ignored, so "UTF-8" and "utf8" both pass.
void CryptoHelper::RequireUtf8(std::string_view encoding) {
  if (!EqualsIgnoringCase(ReplaceAll(encoding, "-", ""), "utf8")) {
    throw Error("'{}' is not a supported encoding name", encoding);
  }
}

std::string CryptoHelper::UrlParamUrlEncodeRun(std::string_view text) {
  return Encode(std::string(text), kUrlSubstitutes);
}

std::string CryptoHelper::UrlParamUrlDecodeRun(std::string_view text) {
  return Decode(std::string(text), kUrlSubstitutes);
}

std::string CryptoHelper::HttpBase64Encode(std::string_view source) {
  return Encode(ToBase64(source), kBase64Substitutes);
}

std::string CryptoHelper::HttpBase64Decode(std::string_view source) {
  // The swap has to be undone first, because FromBase64 expects the standard alphabet.
  return ToValidUtf8(FromBase64(Decode(std::string(source), kBase64Substitutes)));
}

std::string CryptoHelper::MD5_Encrypt(std::string_view source, std::string_view encoding,
                                      std::string_view addKey) {
  // The name is only checked. No conversion follows, as the text is UTF-8 already.
  RequireUtf8(encoding);
  return Md5Text(std::string(source).append(addKey));
}

std::string CryptoHelper::GetMD5File(const std::string& path) { return Md5Text(ReadFileOrThrow(path)); }

// Hashes the decoded text, so for a file with a byte-order mark the result differs from that of
// GetMD5File.
std::string CryptoHelper::ToFileMd5Hash(const std::string& fileName) {
  return FileExists(fileName) ? Md5Text(DecodeTextFile(ReadFileOrThrow(fileName))) : "";
}

std::string CryptoHelper::RegUser_MD5_Pwd(std::string_view password) {
  const std::string salt = Deployment::GetPasswordSalt();
  // Password, separator, salt: changing this order or either setting changes every digest.
  return Md5Text(std::string(password) + Deployment::GetPasswordSeparator() + salt);
}

// Padding fills up 8-byte blocks, so 5 bytes of source give 16 digits, and 8 bytes give 32.
std::optional<std::string> CryptoHelper::DES_Encrypt(std::string_view source, std::string_view key) {
  if (source.empty()) return std::nullopt;
  return ToUpper(ToHex(RunDes(Direction::Encrypt, source, key, key)));
}

std::optional<std::string> CryptoHelper::DES_Decrypt(std::string_view source, std::string_view key,
                                                     std::string_view iv) {
  if (source.empty()) return std::nullopt;
  // The IV falls back to the key in use, not to the parameter, so empty arguments undo a
  // DES_Encrypt made with GetKey(). This local must stay alive through the call, because the IV
  // may be a view of it.
  const std::string keyInUse = key.empty() ? GetKey() : std::string(key);
  return ToValidUtf8(RunDes(Direction::Decrypt, FromHex(source), keyInUse, iv.empty() ? keyInUse : iv));
}

std::string CryptoHelper::DES16_Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
  const std::optional<std::string> bytes = RunAes(Direction::Encrypt, text, key, iv);
  // Padding lets a source of any length be encrypted, so an empty result is put down to the key or
  // IV size.
  if (!bytes) throw Error("an AES key must be 16, 24 or 32 bytes, and its IV 16");
  return ToBase64(*bytes);
}

std::optional<std::string> CryptoHelper::DES16_Decrypt(std::string_view text, std::string_view key,
                                                       std::string_view iv) {
  // Wrong key or IV sizes also end as an empty result here, whereas DES16_Encrypt throws for them.
  const std::optional<std::string> bytes = RunAes(Direction::Decrypt, FromBase64(text), key, iv);
  return bytes ? std::optional(ToValidUtf8(*bytes)) : std::nullopt;
}

}  // namespace lantern
