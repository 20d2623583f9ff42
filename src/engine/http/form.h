// The bodies of posted forms: URL-encoded fields and multipart sections.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lantern {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart form. The file name and the content type are left out when they are empty.
struct MultipartSection {
  std::string name;
  std::string data;
  std::string fileName;
  std::string contentType;
};

// Writes each byte that `mustEscape` picks as "%XX".
std::string PercentEncode(std::string_view text, bool (*mustEscape)(unsigned char byte));
// Escapes everything but letters, digits and "-._~".
std::string FormEncode(std::string_view text);
// "a=1&b=2", for the content type "application/x-www-form-urlencoded".
std::string EncodeForm(const FormFields& fields);

std::string MakeRandomBoundary();
std::string EncodeMultipart(std::span<const MultipartSection> sections, std::string_view boundary);

}  // namespace lantern
