// Writes text in an encoding that is given by name.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

// Without a byte-order mark. A character that the encoding lacks becomes '?'. Throws for an unknown name.
std::string EncodeText(std::string_view utf8, std::string_view encodingName);

}  // namespace lantern
