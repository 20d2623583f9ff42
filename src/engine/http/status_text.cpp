/*
 * Composes the text for a reply's status and picks the server's phrase out of header lines.
 * ReasonPhraseOf reads the phrase while headers arrive, and HttpStatusText later joins it to the
 * code, turning to the table of standard phrases only when it is empty.
 */
#include "engine/http/status_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/core.h>

#include "engine/base/text_util.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

using Phrase = std::pair<int, std::string_view>;

// Those of the codes that fail a request, as the registry of HTTP names them.
constexpr std::array<Phrase, 38> kStandardPhrases{{
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Content"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {511, "Network Authentication Required"},
}};
// The binary search in StandardPhrase needs ascending codes; an entry added out of order stops the
// build here.
static_assert(std::ranges::is_sorted(kStandardPhrases));

std::string_view StandardPhrase(int status) {
  // The search yields the first entry whose code is not below the status, so the code must be
  // compared as well: 418 lands on 421 and gives "", as does 600, which lands on the end.
  const auto found = std::ranges::lower_bound(kStandardPhrases, status, {}, &Phrase::first);
  return found != kStandardPhrases.end() && found->first == status ? found->second : "";
}

}  // namespace

// The table holds no codes below 400, so 200 without a phrase gives just "200".
std::string HttpStatusText(int status, std::string_view reasonPhrase) {
  if (reasonPhrase.empty()) reasonPhrase = StandardPhrase(status);
  // The phrase comes from the server, and goes into logs and scripts.
  return reasonPhrase.empty() ? std::to_string(status)
                              : fmt::format("{} {}", status, ToValidUtf8(reasonPhrase));
}

std::optional<std::string_view> ReasonPhraseOf(std::string_view headerLine) {
  // Nothing and an empty phrase mean different things to Transfer::ReceiveHeader: any status line,
  // even one without a phrase, starts a new answer and clears the last location.
  if (!headerLine.starts_with("HTTP/")) return std::nullopt;
  // The version, the code, and the phrase, which may hold blanks of its own.
  const size_t code = headerLine.find(' ');
  // In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, so the phrase starts at 13. "HTTP/2
  // 404" has no second blank and gives an empty phrase. The result points into headerLine, so a
  // caller that keeps it must copy it.
  const size_t phrase = code == headerLine.npos ? code : headerLine.find(' ', code + 1);
  return phrase == headerLine.npos ? std::string_view() : Trim(headerLine.substr(phrase + 1));
}

}  // namespace lantern
