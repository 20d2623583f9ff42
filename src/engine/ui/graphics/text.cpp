/*
 * Turns a label's string and settings into textured quads, and measures the string for the layout.
 * Both paths build their settings in GetGenerationSettings and divide the generator's results by
 * the scale to get back to units. Drawing and measuring use separate generators, made on demand.
 * When the glyph atlas changes, FollowAtlas queues new meshes for the labels, as their texture
 * coordinates come from it.
 */
#include "engine/ui/graphics/text.h"

#include "engine/reflect/describe.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/layout_members.h"

namespace lantern {
namespace {

// Returns a reference to the member itself, so the generator made here is the one that later calls
// find.
const std::shared_ptr<TextGenerator>& MakeOnce(std::shared_ptr<TextGenerator>& generator) {
  if (!generator) generator = std::make_shared<TextGenerator>();
  return generator;
}

const Kind& kTextKind =
    WithLayoutInput(Describe<Text, Graphic>("Text"))
        .Property("font", &Text::GetFont, &Text::SetFont)
        .Property("text", &Text::GetText, &Text::SetText)
        .Property("supportRichText", &Text::GetSupportRichText, &Text::SetSupportRichText)
        .Property("resizeTextForBestFit", &Text::GetResizeTextForBestFit, &Text::SetResizeTextForBestFit)
        .Property("resizeTextMinSize", &Text::GetResizeTextMinSize, &Text::SetResizeTextMinSize)
        .Property("resizeTextMaxSize", &Text::GetResizeTextMaxSize, &Text::SetResizeTextMaxSize)
        .Property("alignment", &Text::GetAlignment, &Text::SetAlignment)
        .Property("alignByGeometry", &Text::GetAlignByGeometry, &Text::SetAlignByGeometry)
        .Property("fontSize", &Text::GetFontSize, &Text::SetFontSize)
        .Property("horizontalOverflow", &Text::GetHorizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("verticalOverflow", &Text::GetVerticalOverflow, &Text::SetVerticalOverflow)
        .Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing)
        .Property("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle)
        .ReadOnly("cachedTextGenerator", &Text::GetCachedTextGenerator)
        .ReadOnly("cachedTextGeneratorForLayout", &Text::GetCachedTextGeneratorForLayout)
        .ReadOnly("pixelsPerUnit", &Text::GetPixelsPerUnit)
        .Method("FontTextureChanged", &Text::FontTextureChanged)
        .Method("GetGenerationSettings", &Text::GetGenerationSettings);

}  // namespace

void Text::SetText(std::string_view text) {
  if (_text == text) return;
  _text = text;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetFont(Font* font) {
  // Ids are compared because an unloaded font reads as null: assigning null to such a label is
  // still a change, and stops GetDrawnFont from falling back to the default font.
  if (_font.GetId() == Handle(font).GetId()) return;
  _font = font;
  SetAllDirty();
}

// A label whose font has been unloaded stays readable.
Font* Text::GetDrawnFont() const {
  // A null handle that still has an id once pointed to a font. One without an id was set to null
  // on purpose, and stays null.
  const bool wasUnloaded = !_font && _font.GetId() != ObjectId();
  return wasUnloaded ? Font::GetDefault() : _font.Get();
}

float Text::GetPixelsPerUnit() const {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return 1;
  if (!_font || _font->IsDynamic()) return canvas->GetScaleFactor();
  if (_fontSize < 1 || _font->GetFontSize() < 1) return 1;
  // A font that is not dynamic has one built-in size, so the label's size is reached by scaling: a
  // font of size 28 shown at size 14 has 2 pixels to the unit.
  return static_cast<float>(_font->GetFontSize()) / static_cast<float>(_fontSize);
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  Font* font = GetDrawnFont();
  const bool isDynamic = font && font->IsDynamic();
  // The three sizes are passed as 0 unless the drawn font is dynamic; for a loaded font of fixed
  // size, the scale factor already carries the label's size.
  return {.font = font,
          .color = GetColor(),
          .fontSize = isDynamic ? _fontSize : 0,
          .lineSpacing = _lineSpacing,
          .richText = _supportRichText,
          .scaleFactor = GetPixelsPerUnit(),
          .fontStyle = _fontStyle,
          .textAnchor = _alignment,
          .alignByGeometry = _alignByGeometry,
          .resizeTextForBestFit = _bestFit,
          .resizeTextMinSize = isDynamic ? _minSize : 0,
          .resizeTextMaxSize = isDynamic ? _maxSize : 0,
          .verticalOverflow = _verticalOverflow,
          .horizontalOverflow = _horizontalOverflow,
          .generationExtents = extents,
          .pivot = GetRectTransform()->GetPivot()};
}

const std::shared_ptr<TextGenerator>& Text::GetCachedTextGenerator() { return MakeOnce(_generator); }

const std::shared_ptr<TextGenerator>& Text::GetCachedTextGeneratorForLayout() {
  return MakeOnce(_layoutGenerator);
}

float Text::MeasureWidth(std::string_view text) {
  const TextGenerationSettings settings = GetGenerationSettings({});
  // The generator answers in pixels; the division turns that into the label's units, which the
  // layout works in.
  return MakeOnce(_layoutGenerator)->GetPreferredWidth(text, settings) / settings.GetScale();
}

float Text::MeasureHeight(std::string_view text) {
  // The height depends on where lines wrap, so the present width is passed. The layout must
  // therefore settle the width before it asks for the height.
  const TextGenerationSettings settings = GetGenerationSettings({GetPixelAdjustedRect().width, 0});
  return MakeOnce(_layoutGenerator)->GetPreferredHeight(text, settings) / settings.GetScale();
}

Texture* Text::GetMainTexture() const {
  // The font only decides whether the atlas is used at all; whichever font is drawn, the texture
  // is the same one.
  return GetDrawnFont() ? &GlyphAtlas::Get().GetTexture() : GetMaterialTexture();
}

void Text::PopulateText(MeshBuilder& builder, std::string_view text) {
  const TextGenerationSettings settings = GetGenerationSettings(GetRectTransform()->GetRect().Size());
  TextGenerator& generator = *MakeOnce(_generator);
  generator.Populate(text, settings);
  const std::span<const TextVertex> vertices = generator.Vertices();
  if (vertices.empty()) return;

  const float unit = 1 / settings.GetScale();
  const Vector2 first = vertices[0].position * unit;
  // One shift, taken from the first vertex, is applied to all of them, so the spacing between
  // glyphs is kept. If that vertex lies at x = 10.3 and is adjusted to 10, everything moves by
  // -0.3.
  const Vector2 snap = PixelAdjustPoint(first) - first;
  const auto convert = [&](size_t index) {
    const TextVertex& vertex = vertices[index];
    return UiVertex{{vertex.position * unit + snap, 0}, vertex.color, vertex.uv};
  };
  // The strict comparison leaves the last four vertices out: 12 vertices give two quads, and 4
  // give none.
  for (size_t i = 0; i + 4 < vertices.size(); i += 4)
    builder.AddQuad({convert(i), convert(i + 1), convert(i + 2), convert(i + 3)});
}

void Text::FontTextureChanged() {
  // The text and settings may be the same as before, so the drawing generator has to be told that
  // its result is out of date. This happens for a disabled label too, which returns just below.
  if (_generator) _generator->Invalidate();
  if (!IsActiveAndEnabled()) return;
  if (IsRebuildingLayout() || IsRebuildingGraphics()) {
    // During a rebuild the geometry is replaced at once instead of the label being marked for
    // another one.
    UpdateGeometry();
  } else {
    SetAllDirty();
  }
}

// This is rare enough to search the scene for the labels.
void Text::FollowAtlas() {
  static uint32_t followedVersion = 0;
  const uint32_t version = GlyphAtlas::Get().GetVersion();
  // The new version is stored before the labels are queued, so if the atlas changes again while
  // they are rebuilt, the next call sees a difference and queues them once more.
  if (std::exchange(followedVersion, version) == version) return;
  for (Holon* root : Holon::Roots()) {
    for (Text* label : root->GetComponentsInChildren<Text>()) label->QueueMeshRebuild();
  }
}

}  // namespace lantern
