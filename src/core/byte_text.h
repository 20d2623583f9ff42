// Bytes written as hexadecimal or Base64 text, and digests of bytes. Any thread may use them.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);
// Ignores an odd last character. Throws for a pair that is no number.
std::string FromHex(std::string_view text);

// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
// Skips blanks and line ends. Throws when the text is malformed.
std::string FromBase64(std::string_view text);

// In lower-case hexadecimal.
std::string Md5Text(std::string_view bytes);
std::string Sha1Text(std::string_view bytes);

}  // namespace lantern
