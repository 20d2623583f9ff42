#include "engine/text/font.h"

#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/system_fonts.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

uint64_t GlyphKey(char32_t character, int size, FontStyle style) {
  const int knownStyles = static_cast<int>(style) & static_cast<int>(FontStyle::BoldAndItalic);
  return uint64_t{character} << 32 | size << 2 | knownStyles;
}

const Kind& kFontKind =
    Describe<Font, Asset>("Font")
        .Property("dynamic", &Font::IsDynamic, &Font::SetDynamic)
        .Property("fontSize", &Font::GetFontSize, &Font::SetFontSize)
        .ReadOnly("material", &Font::GetMaterial)
        .Method("RequestCharacters", &Font::RequestCharacters, Defaults(0, FontStyle::Normal));

}  // namespace

Ref<Font> Font::FromBytes(std::string name, std::string bytes) {
  std::shared_ptr<FontFace> face = FontFace::FromBytes(std::move(bytes));
  if (!face) throw Error("{} is no scalable font", name);
  Ref<Font> font = MakeAsset<Font>(std::move(face));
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

Font::Font(std::shared_ptr<FontFace> face) : _face(std::move(face)) {}

FontFace* Font::GetFace() { return _face ? _face.get() : GetSystemFace(); }

Material* Font::GetMaterial() {
  if (!_material) _material = Material::DefaultUi()->Clone();
  _material->SetMainTexture(&GlyphAtlas::Get().GetTexture());
  return _material.Get();
}

int Font::ResolveSize(int size) const { return Clamp(size > 0 ? size : _fontSize, 1, kMaxSize); }

LineMetrics Font::GetLineMetrics(int size) {
  const FontFace* face = GetFace();
  const LineMetrics shares = face ? face->GetLineMetrics() : LineMetrics{1, 0};
  const auto pixels = static_cast<float>(ResolveSize(size));
  return {std::round(shares.ascent * pixels), std::round(shares.descent * pixels)};
}

const Font::Source& Font::FindSource(char32_t character) {
  const auto [entry, isNew] = _sources.try_emplace(character);
  Source& source = entry->second;
  if (!isNew) return source;

  source.face = GetFace();
  if (!source.face) return source;
  if (source.face->FindGlyph(character) == 0) {
    if (FontFace* fallback = FindSystemFace(character)) source.face = fallback;
  }
  source.index = source.face->FindGlyph(character);
  source.advance = source.face->GetAdvance(source.index);
  return source;
}

// Whole pixels, so that every glyph is drawn as sharp as it was rendered.
float Font::GetAdvance(char32_t character, int size, FontStyle style) {
  size = ResolveSize(size);
  const float plain = std::round(FindSource(character).advance * static_cast<float>(size));
  return plain > 0 && HasStyle(style, FontStyle::Bold) ? plain + std::ceil(FontFace::GetBoldWeight(size))
                                                       : plain;
}

std::unordered_map<uint64_t, Glyph>& Font::RenderedGlyphs() {
  const uint32_t generation = GlyphAtlas::Get().GetGeneration();
  if (std::exchange(_atlasGeneration, generation) != generation) _glyphs.clear();
  return _glyphs;
}

Glyph Font::GetGlyph(char32_t character, int size, FontStyle style) {
  size = ResolveSize(size);
  const uint64_t key = GlyphKey(character, size, style);
  if (const auto found = RenderedGlyphs().find(key); found != _glyphs.end()) return found->second;

  const Source& source = FindSource(character);
  if (!source.face) return {};
  // Every character that no font has shares one sign.
  const Glyph glyph = source.index == 0 && character != 0
                          ? GetGlyph(0, size, style)
                          : GlyphAtlas::Get().Add(source.face->Render(source.index, size, style));
  return RenderedGlyphs()[key] = glyph;
}

Glyph Font::FindGlyph(char32_t character, int size, FontStyle style) {
  const auto found = RenderedGlyphs().find(GlyphKey(character, ResolveSize(size), style));
  return found != _glyphs.end() ? found->second : Glyph();
}

void Font::RequestCharacters(std::string_view text, int size, FontStyle style) {
  for (size_t offset = 0; offset < text.size();) GetGlyph(NextCodePoint(text, offset), size, style);
}

}  // namespace lantern
