// The fonts that are installed on the machine. Nothing is looked up before the first call.
#pragma once

namespace lantern {

class FontFace;

// The best one for Chinese and Latin text; null on a machine without fonts. Faces stay open for good.
FontFace* GetSystemFace();
// The best one that has the character, or null.
FontFace* FindSystemFace(char32_t character);

}  // namespace lantern
