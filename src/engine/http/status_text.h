// The text by which a reply's status fails a request, such as "503 Service Unavailable".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// The code and the phrase that the server's status line gave, or the standard phrase of the code when the
// server gave none. A code without a standard phrase stands alone.
std::string HttpStatusText(int status, std::string_view reasonPhrase);

// The phrase of a status line, "HTTP/1.1 503 Service Unavailable", without its line break; empty when the
// line gives none. Nothing for any other header line.
std::optional<std::string_view> ReasonPhraseOf(std::string_view headerLine);

}  // namespace lantern
