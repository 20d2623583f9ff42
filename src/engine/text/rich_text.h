// Reads a string and its tags into characters that each know how they look.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/text/glyph.h"

namespace lantern {

struct StyledCharacter {
  enum class Role : uint8_t {
    Text,
    Hidden,  // of a tag, or the second half of a surrogate pair
    Box,     // the first of a quad tag
    Folded,  // a mark past the most that one character carries: it is laid out, but neither shown nor drawn
  };

  char32_t code = 0;
  Role role = Role::Text;
  Color32 color;
  FontStyle style = FontStyle::Normal;
  float size = 0;  // in units; 0 where no tag gives one
  float boxRatio = 1;
};

// Replaces `characters` by one entry for each UTF-16 unit of the text. The tags are <b>, <i>, <size=N>,
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and <quad size=N width=R />. One that is never closed
// holds to the end; anything else in angle brackets is plain text.
void ReadStyledText(std::string_view text, bool readTags, Color color, FontStyle style,
                    std::vector<StyledCharacter>& characters);

}  // namespace lantern
