// Reads the name of a UI bundle out of its path.
#pragma once

#include <string_view>

namespace lantern {

// The first run of letters, digits and underscores that ".kui" follows; empty when there is none.
std::string_view FindBundleWord(std::string_view path);

}  // namespace lantern
