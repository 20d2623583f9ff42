// The digests, text ciphers and parameter encodings that scripts use. Any thread may call them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// Text is UTF-8. The default key and the password salt come from the deployment settings.
class CryptoHelper {
 public:
  static std::string GetKey();
  // Wherever an encoding is named, this is the only one known. Throws for any other name.
  static void RequireUtf8(std::string_view encoding);

  // Swap "+", "=", "&" and "?" with their full-width forms.
  static std::string UrlParamUrlEncodeRun(std::string_view text);
  static std::string UrlParamUrlDecodeRun(std::string_view text);
  // Base64 with "~", "@" and "$" in place of "+", "/" and "=".
  static std::string HttpBase64Encode(std::string_view source);
  static std::string HttpBase64Decode(std::string_view source);

  // Of `source` followed by `addKey`, in the named encoding.
  static std::string MD5_Encrypt(std::string_view source, std::string_view encoding,
                                 std::string_view addKey = {});
  // Of the file's bytes. Throws when it cannot be read.
  static std::string GetMD5File(const std::string& path);
  // Of the file's text as UTF-8, without a byte-order mark; "" when there is no such file.
  static std::string ToFileMd5Hash(const std::string& fileName);
  static std::string RegUser_MD5_Pwd(std::string_view password);

  // DES-CBC as upper-case hexadecimal. An empty source gives nothing; a bad key or cipher text throws.
  // Encryption uses the key as IV. In decryption an empty key is the default one, and an empty IV is the key.
  static std::optional<std::string> DES_Encrypt(std::string_view source, std::string_view key);
  static std::optional<std::string> DES_Decrypt(std::string_view source, std::string_view key,
                                                std::string_view iv);

  // AES-CBC as Base64, despite the names. Decryption throws for malformed Base64, and gives nothing when it
  // fails.
  static std::string DES16_Encrypt(std::string_view text, std::string_view key, std::string_view iv);
  static std::optional<std::string> DES16_Decrypt(std::string_view text, std::string_view key,
                                                  std::string_view iv);
};

}  // namespace lantern
