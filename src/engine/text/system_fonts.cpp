/*
 * Asks fontconfig once for the installed fonts in order of preference and then searches that list
 * for a character. The search goes by the character sets that fontconfig reports, so a font file
 * is opened only when a character is first wanted from it.
 */
#include "engine/text/system_fonts.h"

#include <optional>

#include <fontconfig/fontconfig.h>

#include "engine/base/engine_log.h"
#include "engine/text/font_face.h"

namespace lantern {
namespace {

// A fontconfig pattern: the families in order of preference, then the properties to match.
constexpr char kPreferredFonts[] = "WenQuanYi Micro Hei,sans-serif:lang=zh-cn:scalable=true";

template <class T, void (*kDestroy)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* owned) { kDestroy(owned); })>;

class InstalledFont {
 public:
  // FcCharSetCopy takes a reference, which keeps the set alive after ListFonts frees the font set
  // that it came from.
  InstalledFont(const char* path, int faceIndex, FcCharSet* characters)
      : _path(path), _faceIndex(faceIndex), _characters(FcCharSetCopy(characters), &FcCharSetDestroy) {}

  bool Has(char32_t character) const { return FcCharSetHasChar(_characters.get(), character); }

  FontFace* Open() {
    // Unset means not yet tried and a null face means that opening failed, so a bad file is tried
    // only once.
    if (!_face) _face = FontFace::FromFile(_path, _faceIndex);
    return _face->get();
  }

 private:
  std::string _path;
  int _faceIndex;
  std::unique_ptr<FcCharSet, void (*)(FcCharSet*)> _characters;
  std::optional<std::shared_ptr<FontFace>> _face;
};

// Best first, without those that add no character.
std::vector<InstalledFont> ListFonts() {
  const Owned<FcPattern, FcPatternDestroy> wanted(
      FcNameParse(reinterpret_cast<const FcChar8*>(kPreferredFonts)));
  // Both substitutions complete the pattern and have to come before the sort.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result;
  const Owned<FcFontSet, FcFontSetDestroy> sorted(
      FcFontSort(nullptr, wanted.get(), FcTrue, nullptr, &result));

  std::vector<InstalledFont> fonts;
  for (int i = 0; sorted && i < sorted->nfont; ++i) {
    FcChar8* path = nullptr;
    int faceIndex = 0;
    FcCharSet* characters = nullptr;
    FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &path);
    FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &faceIndex);
    FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &characters);
    // The path belongs to the pattern, so it is copied into a string here. A font without a path
    // or character set is passed over.
    if (path && characters) fonts.emplace_back(reinterpret_cast<const char*>(path), faceIndex, characters);
  }
  if (fonts.empty()) EngineLog::Error("no font is installed, so only text with a font of its own is drawn");
  return fonts;
}

// Never freed, because fonts point at these faces.
std::vector<InstalledFont>& InstalledFonts() {
  static auto& fonts = *new std::vector<InstalledFont>(ListFonts());
  return fonts;
}

}  // namespace

FontFace* GetSystemFace() { return FindSystemFace(U'a'); }

FontFace* FindSystemFace(char32_t character) {
  for (InstalledFont& font : InstalledFonts()) {
    // A font that has the character but does not open gives null, and the search goes on with the
    // next one.
    if (FontFace* face = font.Has(character) ? font.Open() : nullptr) return face;
  }
  return nullptr;
}

}  // namespace lantern
