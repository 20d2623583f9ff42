/*
 * Turns characters into glyphs of the shared atlas, and measures them. FindSource() picks and
 * caches the face and glyph index for a character, KeyOf() folds requests that can share a picture
 * into one key, and GetGlyph() looks that key up and has Render() draw what is not there. Pictures
 * are then scaled from the size they were drawn at to the one asked for. Advances come from the
 * face, so text can be laid out without touching the atlas.
 */
#include "engine/text/font.h"

#include <cmath>

#include "engine/base/content_limits.h"
#include "engine/reflect/describe.h"
#include "engine/text/system_fonts.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

uint32_t NextSerial() {
  static uint32_t serial = 0;
  return ++serial;
}

const Kind& kFontKind =
    Describe<Font, Asset>("Font")
        .Property("dynamic", &Font::IsDynamic, &Font::SetDynamic)
        .Property("fontSize", &Font::GetFontSize, &Font::SetFontSize)
        .ReadOnly("material", &Font::GetMaterial)
        .Method("RequestCharacters", &Font::RequestCharacters, Defaults(0, FontStyle::Normal));

}  // namespace

Ref<Font> Font::FromBytes(std::string name, std::string bytes, ContentBudget::Charge charge) {
  std::shared_ptr<FontFace> face = FontFace::FromBytes(std::move(bytes));
  if (!face) throw Error("{} is no scalable font", name);
  Ref<Font> font = MakeAsset<Font>(std::move(face));
  font->_fileCharge = std::move(charge);
  font->SetName(std::move(name));
  return font;
}

Font* Font::GetDefault() {
  static auto& font = *new Ref<Font>;
  if (!font) {
    font = MakeAsset<Font>(nullptr);
    font->SetName("Default");
  }
  return font.Get();
}

Font::Font(std::shared_ptr<FontFace> face) : _face(std::move(face)), _serial(NextSerial()) {}

FontFace* Font::GetFace() { return _face ? _face.get() : GetSystemFace(); }

Material* Font::GetMaterial() {
  if (!_material) _material = Material::DefaultUi()->Clone();
  _material->SetMainTexture(&GlyphAtlas::Get().GetTexture());
  return _material.Get();
}

// With a font size of 16, a request for 0 gives 16 and one for 900 gives 500. The lower bound of 1
// holds even when the font's own size is 0 or less.
int Font::ResolveSize(int size) const { return Clamp(size > 0 ? size : _fontSize, 1, kMaxSize); }

LineMetrics Font::GetLineMetrics(int size) {
  const FontFace* face = GetFace();
  const LineMetrics shares = face ? face->GetLineMetrics() : LineMetrics{1, 0};
  const auto pixels = static_cast<float>(ResolveSize(size));
  return {std::round(shares.ascent * pixels), std::round(shares.descent * pixels)};
}

// References into an unordered_map stay valid when it grows, so callers may keep the result across
// further lookups. A character for which there is no face is cached too, with index 0 and no
// advance.
const Font::Source& Font::FindSource(char32_t character) {
  const auto [entry, isNew] = _sources.try_emplace(character);
  Source& source = entry->second;
  if (!isNew) return source;

  source.face = GetFace();
  if (!source.face) return source;
  if (source.face->FindGlyph(character) == 0) {
    if (FontFace* fallback = FindSystemFace(character)) source.face = fallback;
  }
  // Looked up again because a glyph index has meaning only within its own face, and the fallback
  // may have replaced the first one.
  source.index = source.face->FindGlyph(character);
  source.advance = source.face->GetAdvance(source.index);
  return source;
}

// Whole pixels, so that every glyph is drawn as sharp as it was rendered.
float Font::GetAdvance(char32_t character, int size, FontStyle style) {
  size = ResolveSize(size);
  const float plain = std::round(FindSource(character).advance * static_cast<float>(size));
  // Characters without a width stay at zero in bold, so they do not push the text along.
  return plain > 0 && HasStyle(style, FontStyle::Bold) ? plain + std::ceil(FontFace::GetBoldWeight(size))
                                                       : plain;
}

// Every character that no font has shares one sign, that of the character 0.
GlyphKey Font::KeyOf(char32_t character, int size, FontStyle style) {
  const FontStyle knownStyles = FontStyle(int(style) & int(FontStyle::BoldAndItalic));
  const bool isMissing = FindSource(character).index == 0;
  // Requests for 128, 200 and 300 pixels all get a key size of 128 if the font's style and
  // character match.
  return {_serial, isMissing ? 0 : character, std::min(ResolveSize(size), kLargestRendered), knownStyles};
}

Glyph Font::GetGlyph(char32_t character, int size, FontStyle style, GlyphPins* pins) {
  const GlyphKey key = KeyOf(character, size, style);
  std::optional<PlacedGlyph> placed = GlyphAtlas::Get().Find(key);
  if (!placed) placed = Render(key);
  if (!placed) return {};
  if (pins) pins->Hold(key);
  return placed->DrawnAt(ResolveSize(size));
}

std::optional<PlacedGlyph> Font::Render(const GlyphKey& key) {
  const Source& source = FindSource(key.character);
  if (!source.face) return std::nullopt;
  GlyphAtlas& atlas = GlyphAtlas::Get();
  // Halves the size until the atlas takes the picture: 100, 50, 25, 12, 6, 3, 1. A smaller picture
  // is still added under the full key, so later lookups of that key can find it.
  for (int size = key.size; size > 0; size /= 2) {
    if (atlas.Refuses(size)) continue;
    const GlyphPicture picture = source.face->Render(source.index, size, key.style);
    if (std::optional<PlacedGlyph> placed = atlas.Add(key, picture, size)) return placed;
  }
  ContentLimits::Report("The glyph atlas is full of glyphs that are shown; a glyph is left out");
  return std::nullopt;
}

// Draws nothing, though KeyOf() may still look up the character's face and cache it.
Glyph Font::FindGlyph(char32_t character, int size, FontStyle style) {
  const std::optional<PlacedGlyph> placed = GlyphAtlas::Get().Find(KeyOf(character, size, style));
  return placed ? placed->DrawnAt(ResolveSize(size)) : Glyph();
}

void Font::RequestCharacters(std::string_view text, int size, FontStyle style) {
  // NextCodePoint() moves the offset on, which is what ends the loop. No pins are passed, so this
  // call does not hold the glyphs in the atlas.
  for (size_t offset = 0; offset < text.size();) GetGlyph(NextCodePoint(text, offset), size, style);
}

}  // namespace lantern
