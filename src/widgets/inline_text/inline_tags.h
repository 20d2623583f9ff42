// Finds the link, emoji and chat image tags of a chat line, in time linear in its length.
//
//   link        [-ID#TEXT RRGGBBAA][PAYLOAD]     the colour is eight word characters
//   emoji       [#NAME]
//   chat image  <KIND#IMAGE#NAME><PAYLOAD>       kind 200; image 201 is a voice message
//
// Names and texts match as few characters as they can (at least one), payloads hold no white space, and
// the digits may be none. Each kind is matched left to right without overlaps; the three together may
// overlap.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace lantern {

struct InlineTag {
  size_t start = 0;
  size_t length = 0;
  // The emoji kind fills only the first. Views into the scanned text.
  std::array<std::u16string_view, 4> groups;
};

// All matches of the three kinds, by start.
std::vector<InlineTag> FindInlineTags(std::u16string_view text);

}  // namespace lantern
