/*
 * Builds both kinds of form body on one escaping routine, PercentEncode, which takes the choice of
 * bytes as a function. URL-encoded fields escape names and values alike, with a blank as "%20";
 * multipart escapes only what goes into a section's headers and copies its data unchanged.
 */
#include "engine/http/form.h"

#include <cctype>
#include <random>

#include <fmt/core.h>

namespace lantern {
namespace {

bool IsReserved(unsigned char byte) {
  // Bytes from 0x80 up are settled before isalnum, whose answer for them depends on the locale.
  return byte >= 0x80 || !(std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~');
}

bool IsLineBreak(unsigned char byte) { return byte == '\r' || byte == '\n'; }

// A quote would end the name early and a line break would end the header, so a"b is written as
// "a%22b".
std::string Quoted(std::string_view text) {
  return '"' + PercentEncode(text, [](unsigned char byte) { return byte == '"' || IsLineBreak(byte); }) + '"';
}

}  // namespace

std::string PercentEncode(std::string_view text, bool (*mustEscape)(unsigned char byte)) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const unsigned char byte : text) {
    if (mustEscape(byte)) {
      encoded += fmt::format("%{:02X}", byte);
    } else {
      encoded += static_cast<char>(byte);
    }
  }
  return encoded;
}

std::string FormEncode(std::string_view text) { return PercentEncode(text, &IsReserved); }

std::string EncodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Even an empty name and value leave "=" in the body, so the next field still gets its
    // separator.
    if (!body.empty()) body += '&';
    body += FormEncode(name) + '=' + FormEncode(value);
  }
  return body;
}

std::string MakeRandomBoundary() {
  std::random_device random;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

// The boundary must not occur in any section's data, because the receiver splits the body there.
std::string EncodeMultipart(std::span<const MultipartSection> sections, std::string_view boundary) {
  std::string body;
  for (const MultipartSection& section : sections) {
    body += fmt::format("--{}\r\nContent-Disposition: form-data; name={}", boundary, Quoted(section.name));
    if (!section.fileName.empty()) body += "; filename=" + Quoted(section.fileName);
    if (!section.contentType.empty())
      body += "\r\nContent-Type: " + PercentEncode(section.contentType, &IsLineBreak);
    body += "\r\n\r\n" + section.data + "\r\n";
  }
  return body + fmt::format("--{}--\r\n", boundary);
}

}  // namespace lantern
