/*
 * Makes the digests, ciphers and encodings callable from scripts, partly under CryptoHelper and
 * partly as additions to ToolUtils. Registration is a side effect of initialising the two
 * references at the end, so no function has to be called for it. Small adapters stand between
 * scripts and the C++ functions where nil must be refused, an encoding name checked or a default
 * key filled in.
 */
#include "core/byte_text.h"
#include "core/crypto_helper.h"
#include "core/tool_utils.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

using Text = std::string_view;
// Where nil is an error, and must not pass for "".
using RequiredText = std::optional<std::string_view>;

// The wrapped function is a template argument, so each use yields a separate plain function whose
// address can be registered.
template <std::string (*kFunction)(Text)>
std::string OfText(RequiredText text) {
  return kFunction(Require(text));
}

// The encoding is checked before the text and then dropped, since the wrapped function takes no
// encoding.
template <std::string (*kFunction)(Text)>
std::string OfEncodedText(Text encoding, RequiredText text) {
  CryptoHelper::RequireUtf8(encoding);
  return kFunction(Require(text));
}

// Returns before GetKey for an empty source, so the deployment setting is not read in that case.
std::optional<std::string> EncryptWithDefaultKey(Text source) {
  return source.empty() ? std::nullopt : CryptoHelper::DES_Encrypt(source, CryptoHelper::GetKey());
}

// What scripts know as GetMD5, although it is no digest.
std::string PaddedHex(Text source) { return fmt::format("{:0>32}", ToHex(source)); }

std::string DecodeBase64Text(Text text) { return ToValidUtf8(FromBase64(text)); }

// A name listed twice has two argument lists: MD5_Encrypt takes a text with or without an encoding
// name, and DES_Encrypt a source with or without a key. DES_Decrypt with a source alone passes an
// empty key and IV, which makes the default key serve as both.
const Kind& kCryptoHelperClass =
    Describe<CryptoHelper>("CryptoHelper")
        .Exported()
        .StaticProperty("Key", &CryptoHelper::GetKey)
        .Static("UrlParamUrlEncodeRun", &OfText<&CryptoHelper::UrlParamUrlEncodeRun>)
        .Static("UrlParamUrlDecodeRun", &OfText<&CryptoHelper::UrlParamUrlDecodeRun>)
        .Static("MD5_Encrypt", [](RequiredText source,
                                  Text name) { return CryptoHelper::MD5_Encrypt(Require(source), name); })
        .Static("MD5_Encrypt", &OfText<&Md5Text>)
        .Static("ToFileMd5Hash", &CryptoHelper::ToFileMd5Hash)
        .Static("ToMd5Hash", &OfText<&Md5Text>)
        .Static("RegUser_MD5_Pwd", &OfText<&CryptoHelper::RegUser_MD5_Pwd>)
        .Static("DES_Encrypt", &CryptoHelper::DES_Encrypt)
        .Static("DES_Encrypt", &EncryptWithDefaultKey)
        .Static("DES_Decrypt", [](Text source) { return CryptoHelper::DES_Decrypt(source, "", ""); })
        .Static("DES_Decrypt", &CryptoHelper::DES_Decrypt)
        .Static("DES16_Encrypt", [](RequiredText text, Text key,
                                    Text iv) { return CryptoHelper::DES16_Encrypt(Require(text), key, iv); })
        .Static("DES16_Decrypt", [](RequiredText text, Text key,
                                    Text iv) { return CryptoHelper::DES16_Decrypt(Require(text), key, iv); })
        .Static("SHA1_Encrypt", &OfText<&Sha1Text>)
        .Static("HttpBase64Encode", &CryptoHelper::HttpBase64Encode)
        .Static("HttpBase64Decode", &CryptoHelper::HttpBase64Decode);

// GetMD5 pads on the left to 32 digits: "ab" gives 28 zeros and then 6162. Text beyond 16 bytes
// gives more than 32 digits, as nothing is cut.
const Kind& kToolUtilsClass = Extend<ToolUtils>()
                                  .Static("GetMD5", &OfText<&PaddedHex>)
                                  .Static("GetMD5File", &CryptoHelper::GetMD5File)
                                  .Static("Base64Encode", &OfText<&ToBase64>)
                                  .Static("Base64Encode", &OfEncodedText<&ToBase64>)
                                  .Static("Base64Decode", &OfText<&DecodeBase64Text>)
                                  .Static("Base64Decode", &OfEncodedText<&DecodeBase64Text>);

}  // namespace
}  // namespace lantern
