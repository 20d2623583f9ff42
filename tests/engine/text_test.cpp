/*
 * Tests text layout in numbers first, then the shared glyph atlas and the pixels drawn from it.
 * The layout tests change one fixture's settings, populate its generator and read back lines,
 * characters and vertices. The atlas tests fill the texture with large glyphs and check what is
 * kept, dropped, scaled down or sent to the device. The atlas, the default font and the content
 * budget are reached through static calls and outlive a single generator, so tests that change the
 * budget's limit or the atlas's filter set them back.
 */
#include "engine/text/glyph_atlas.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas/canvas_scaler.h"
#include "engine/ui/graphics/raw_image.h"
#include "gl_calls.h"
#include "support/pixel_test.h"
#include "support/ui_scene.h"

namespace lantern {
namespace {

using testing::ElementsAre;

class TextGeneratorTest : public EngineTest {
 protected:
  // The text of each line, laid out in that width.
  std::vector<std::string> Wrap(std::string_view text, float width) {
    // The width stays in the settings after the call, so a later Populate or Wrap in the same test
    // starts from it.
    settings.generationExtents.x = width;
    generator.Populate(text, settings);
    const std::u16string units = ToUtf16(text);
    std::vector<std::string> lines;
    // Lines store just their first character, so the walk goes backwards and each line ends where
    // the one after it begins. With "one two three" split at 0 and 8, the end is first 13, giving
    // "three", then 8, giving "one two ". Starting from the generator's count rather than the
    // text's length leaves out characters that truncation dropped.
    size_t end = generator.GetCharacterCount();
    for (size_t line = generator.Lines().size(); line-- > 0;) {
      const size_t first = generator.Lines()[line].firstCharacter;
      lines.insert(lines.begin(), ToUtf8(units.substr(first, std::exchange(end, first) - first)));
    }
    return lines;
  }

  float Width(std::string_view text) { return generator.GetPreferredWidth(text, settings); }

  TextGenerator generator;
  // Tests rely on these defaults: at size 20 a Chinese character is 20 wide, and the pivot at the
  // left edge makes vertex x run from 0 to the width.
  TextGenerationSettings settings{.font = Font::GetDefault(),
                                  .color = Color::White(),
                                  .fontSize = 20,
                                  .lineSpacing = 1,
                                  .richText = true,
                                  .generationExtents = {200, 1000},
                                  .pivot = {0, 1}};
};

TEST_F(TextGeneratorTest, NoChineseLineStartsWithPunctuationOrLeavesTheRectangle) {
  const std::string paragraph =
      "少侠，前方山路崎岖，<color=#FF0000>妖兽横行</color>。请备好丹药，与队友同行，方可平安抵达。";
  for (float width = 40; width < 300; width += 7) {
    for (const std::string& line : Wrap(paragraph, width)) {
      EXPECT_FALSE(line.starts_with("，") || line.starts_with("。")) << line << " at " << width;
    }
    EXPECT_GT(generator.Lines().size(), 1u);
    // One unit of slack lets the edge of a glyph's quad reach slightly past the rectangle.
    for (const TextVertex& vertex : generator.Vertices()) EXPECT_LE(vertex.position.x, width + 1);
  }
}

TEST_F(TextGeneratorTest, LinesBreakAtSpacesAndFeedsButNotAtNoBreakSpaces) {
  // The space at the break stays on the first line, though that line is just wide enough for "one
  // two" without it.
  EXPECT_THAT(Wrap("one two three", Width("one two")), ElementsAre("one two ", "three"));
  // There is room for "one two th", but the no-break space ties "two" to "three", so both move
  // down together.
  EXPECT_THAT(Wrap("one two\u00A0three", Width("one two th")), ElementsAre("one ", "two\u00A0three"));
  // A feed belongs to the line it ends, and a feed at the very end opens one more, empty line.
  EXPECT_THAT(Wrap("a\n\nb\n", 200), ElementsAre("a\n", "\n", "b\n", ""));
  EXPECT_THAT(Wrap("mmmmm", Width("mm")), ElementsAre("mm", "mm", "m"));
  // A width too small for one character still puts one on each line, so layout always advances.
  // Tags stay in the line's text without forcing a break.
  EXPECT_THAT(Wrap("<b>mm</b>", 1), ElementsAre("<b>m", "m</b>"));
  // A width of 0 turns wrapping off instead of breaking after each character.
  EXPECT_THAT(Wrap("no limit at all", 0), ElementsAre("no limit at all"));
}

TEST_F(TextGeneratorTest, EveryUnitHasFourVerticesAndTagsTakeNoWidth) {
  const std::string text = "a <color=#00FF0080>b</color>\n<quad size=30 width=1.5 />😀\xFF";
  generator.Populate(text, settings);
  const auto vertices = generator.Vertices();
  // Four vertices for each UTF-16 unit, tags and feeds included, plus one extra quad at the end.
  // The emoji counts as two units. Because of this, a character's vertices start at four times its
  // index; the byte index from find serves as well here, since the text before it is ASCII.
  ASSERT_EQ(vertices.size(), 4 * Utf16Length(text) + 4);
  EXPECT_EQ(vertices[4 * text.find('b')].color, (Color32{0, 255, 0, 128}));

  const auto box = vertices.subspan(4 * text.find("<quad"), 4);
  // Size 30 times width 1.5 gives a box 45 wide and 30 high. Vertices run from the top left to the
  // top right, bottom right and bottom left.
  EXPECT_EQ(box[1].position - box[0].position, Vector2(45, 0));
  EXPECT_EQ(box[3].position - box[0].position, Vector2(0, -30));
  EXPECT_EQ(box[2].position - box[0].position, Vector2(45, -30));

  EXPECT_EQ(Width("<color=red><i>汉字</i></color>"), 40);
  EXPECT_EQ(Width("汉<size=40>字"), 60);
  // Tags that are unknown, malformed, unopened or unfinished are laid out as plain text, so they
  // do take width.
  for (const char* plain : {"<u>", "<color=#12>", "</b>", "<size=x>", "<b"})
    EXPECT_GT(Width(plain), 10) << plain;
}

TEST_F(TextGeneratorTest, TruncationDropsLinesAndBestFitShrinksInstead) {
  const std::string text = "一二三四五六七八九十";
  settings.generationExtents.y = 50;
  // Three characters of 20 fill the width of 60, so ten need four lines, and a height of 50 has
  // room for two of them.
  EXPECT_THAT(Wrap(text, 60), ElementsAre("一二三", "四五六"));

  settings.resizeTextForBestFit = true;
  settings.resizeTextMinSize = 5;
  settings.resizeTextMaxSize = 40;
  EXPECT_EQ(Wrap(text, 60).size(), 3u);
  EXPECT_EQ(generator.GetCharacterCount(), 10);
  // At size 14 four characters take 56 of the 60, so the ten fall into lines of 4, 4 and 2 and
  // none is dropped.
  EXPECT_EQ(generator.GetFontSizeUsed(), 14);
}

TEST_F(TextGeneratorTest, AnchorsPlaceTheLineBoxOrTheInk) {
  settings.generationExtents = {100, 100};
  settings.pivot = {0, 0};
  settings.textAnchor = TextAnchor::LowerRight;
  generator.Populate("汉", settings);
  // The character is 20 wide, so it starts at 100 - 20 = 80. The cursor is at the top of the line,
  // one line height above the bottom edge.
  EXPECT_EQ(generator.Characters()[0].cursor, Vector2(80, generator.Lines()[0].height));

  settings.alignByGeometry = true;
  generator.Populate(".", settings);
  // With alignByGeometry the visible dot touches the corner: vertex 2 is the bottom right of its
  // quad.
  EXPECT_EQ(generator.Vertices()[2].position, Vector2(100, 0));
}

TEST_F(TextGeneratorTest, ATextThatTheContentBudgetCannotHoldIsLeftOutAndSaidSo) {
  const std::string text(100000, 'x');
  // Without this, the height of 1000 would truncate the text, and the count of 100000 at the end
  // could not be reached.
  settings.verticalOverflow = VerticalOverflow::Overflow;
  ContentBudget::SetLimit(ContentBudget::Used() + 1000);
  generator.Populate(text, settings);
  EXPECT_TRUE(generator.Lines().empty());
  // The extra closing quad remains even when the text itself is left out.
  EXPECT_EQ(generator.Vertices().size(), 4);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("cannot load a text of 100000 characters")));
  // A refused text must not spoil the generator: a short one still fits under the same tight
  // limit.
  generator.Populate("short", settings);
  EXPECT_EQ(generator.GetCharacterCount(), 5);
  ContentBudget::SetLimit(ContentBudget::kDefaultLimit);
  generator.Populate(text, settings);
  EXPECT_EQ(generator.GetCharacterCount(), 100000);
}

TEST_F(TextGeneratorTest, ATextPastTheLongestIsCutBeforeTheCharacterThatCrossesTheBound) {
  settings.verticalOverflow = VerticalOverflow::Overflow;
  // The x's end one byte short of 256 * 1024, and the last character takes three bytes in UTF-8.
  // It is left out whole rather than split.
  generator.Populate(std::string(256 * 1024 - 1, 'x') + "汉", settings);
  EXPECT_EQ(generator.GetCharacterCount(), 256 * 1024 - 1);
}

TEST_F(TextGeneratorTest, OnePictureServesACharacterAtEverySizePastTheLargestRendered) {
  std::string text;
  for (int size = Font::kLargestRendered + 1; size <= Font::kMaxSize; ++size) {
    text += "<size=" + std::to_string(size) + ">字</size>";
  }
  // Measured before Populate, so that a separate picture for each of these sizes would show as
  // growth of the atlas.
  const Vector2 atlasSize = GlyphAtlas::Get().GetTexture().GetSize();
  settings.verticalOverflow = VerticalOverflow::Overflow;
  generator.Populate(text, settings);
  EXPECT_EQ(GlyphAtlas::Get().GetTexture().GetSize(), atlasSize);
  Font& font = *settings.font;
  const Glyph half = font.FindGlyph(U'字', Font::kMaxSize / 2, FontStyle::Normal);
  const Glyph whole = font.FindGlyph(U'字', Font::kMaxSize, FontStyle::Normal);
  // Half the maximum must itself be past the largest rendered size, or the two glyphs would not be
  // expected to share a picture.
  EXPECT_GT(half.width, Font::kLargestRendered);
  EXPECT_NEAR(whole.width, 2 * half.width, 2);
  EXPECT_EQ(whole.atlasX, half.atlasX);
}

TEST_F(TextGeneratorTest, FontsRejectGarbageAndKnowWhatTheyHaveRendered) {
  EXPECT_THROW(Font::FromBytes("broken", "not a font"), Error);
  Font& font = *Font::GetDefault();
  // FindGlyph looks up without rendering, so a glyph nobody has asked for at this size and style
  // comes back with width 0.
  EXPECT_EQ(font.FindGlyph(U'龙', 33, FontStyle::Bold).width, 0);
  font.RequestCharacters("龙", 33, FontStyle::Bold);
  EXPECT_GT(font.FindGlyph(U'龙', 33, FontStyle::Bold).width, 25);
}

// A glyph that a full atlas refused is not rendered again at that size until room may have come free.
TEST_F(TextGeneratorTest, AnAtlasFullOfHeldGlyphsRendersTheRestSmallerUntilTheyAreLetGo) {
  Font& font = *Font::GetDefault();
  // A picture lower in the atlas than the glyph is on screen was rendered at a smaller size and is
  // stretched. The test for more than 0 keeps out glyphs without a picture.
  const auto renderedSmaller = [&](char32_t character, GlyphPins* pins) {
    const Glyph glyph = font.GetGlyph(character, Font::kLargestRendered, FontStyle::Normal, pins);
    return glyph.atlasHeight > 0 && glyph.atlasHeight < glyph.height;
  };
  // The pins keep the rendered glyphs from being dropped, so the atlas really fills up. A pointer
  // holds them so that reset can let them all go halfway through the test.
  auto pins = std::make_unique<GlyphPins>();
  char32_t next = U'\u6000';
  while (!renderedSmaller(next, pins.get())) ASSERT_LT(++next, U'\u9000');
  EXPECT_TRUE(renderedSmaller(++next, pins.get()));
  pins.reset();
  EXPECT_FALSE(renderedSmaller(++next, nullptr));
}

using TextPixelTest = PixelTest;

// Glyphs at a size that the atlas scales, each drawn once and held by nothing.
void RenderGlyphs(Font& font, char32_t& next, int count) {
  // The character is advanced through the reference, so repeated calls go on to new glyphs instead
  // of finding old ones.
  for (int i = 0; i < count; ++i) font.GetGlyph(next++, 400, FontStyle::Normal);
}

TEST_F(TextPixelTest, LabelsKeepTheirGlyphsWhileTheAtlasGrowsAndDropsOthers) {
  Text* label = AddLabel(AddCanvas(), {10, 10, 300, 100}, "灯笼 Lantern", 30);
  RunFrames();
  const Bitmap before = Capture();
  // Makes sure that the label was drawn at all; two blank captures would also compare equal below.
  ASSERT_THAT(before.pixels, testing::Contains(Color32::White()));
  int dirtied = 0;
  // Registered after the first frames, so the label's initial layout is not counted.
  label->RegisterDirtyVerticesCallback([&] { ++dirtied; });

  Font& font = *label->GetFont();
  const Texture& texture = GlyphAtlas::Get().GetTexture();
  char32_t next = U'一';
  while (texture.GetWidth() < 4096 || texture.GetHeight() < 4096) RenderGlyphs(font, next, 100);
  RunFrames();
  EXPECT_TRUE(Capture().pixels == before.pixels);
  // As many again cannot fit beside them: the first go, the label's stay.
  RenderGlyphs(font, next, static_cast<int>(next - U'一'));
  RunFrames();
  EXPECT_TRUE(Capture().pixels == before.pixels);
  EXPECT_EQ(font.FindGlyph(U'一', 400, FontStyle::Normal).width, 0);
  EXPECT_GT(font.FindGlyph(U'笼', 30, FontStyle::Normal).width, 20);
  // The label's glyphs kept their places in the atlas, so its vertices never had to be built
  // again.
  EXPECT_EQ(dirtied, 0);

  // Rendered smaller, and drawn at its size.
  const Glyph large = font.GetGlyph(U'口', 400, FontStyle::Normal);
  EXPECT_GT(large.width, 250);
  EXPECT_LE(large.atlasWidth, Font::kLargestRendered);
}

// On a full atlas, each text's glyphs land wherever earlier ones were dropped, all over it.
TEST_F(TextPixelTest, ALabelThatChangesOnAFullAtlasSendsTheDeviceLittleMoreThanItsNewGlyphs) {
  Canvas* canvas = AddCanvas();
  Text* label = AddLabel(canvas, {0, 0, 320, 240}, "灯笼", 30);
  label->SetVerticalOverflow(VerticalOverflow::Overflow);
  Font& font = *label->GetFont();
  Texture& atlas = GlyphAtlas::Get().GetTexture();
  char32_t next = U'一';
  while (atlas.GetWidth() < 4096 || atlas.GetHeight() < 4096) RenderGlyphs(font, next, 100);
  RunFrames();
  Capture();
  // Throws away the count from filling the atlas, so that the loop measures its own uploads alone.
  TakeTexelsUploaded();

  std::u32string text;
  size_t written = 0;
  size_t uploaded = 0;
  for (int frame = 0; frame < 4; ++frame) {
    text.clear();
    // The characters are new in each round, so none of the 700 can be served by a glyph already
    // rendered for an earlier text.
    for (int i = 0; i < 700; ++i) text += next++;
    label->SetText(ToUtf8(text));
    RunFrames();
    Capture();
    for (const char32_t character : text) {
      const Glyph glyph = font.FindGlyph(character, 30, FontStyle::Normal);
      written += static_cast<size_t>(glyph.atlasWidth) * static_cast<size_t>(glyph.atlasHeight);
    }
    uploaded += TakeTexelsUploaded();
  }
  // Each new glyph, blanked again once it is dropped, and a little between them; and once, the blanking of
  // the glyphs that filled the atlas before. Whole rows from the first written to the last are many times
  // that.
  EXPECT_LE(uploaded, 3 * written + atlas.GetWidth() * atlas.GetHeight());

  // What the device has of the part last written is what the atlas holds.
  const Glyph first = font.FindGlyph(text[0], 30, FontStyle::Normal);
  // Moves the window back where needed so that all 320 by 240 texels lie inside the atlas: a glyph
  // at x 4000 gives a left edge of 3776.
  const int left = std::min(first.atlasX, 4096 - 320);
  const int bottom = std::min(first.atlasY, 4096 - 240);
  DestroyNow(label->GetHolon());
  RawImage* image = AddElement<RawImage>(canvas, {0, 0, 320, 240});
  image->SetTexture(&atlas);
  image->SetUvRect({left / 4096.0f, bottom / 4096.0f, 320 / 4096.0f, 240 / 4096.0f});
  // With one texel to a pixel, point filtering shows the stored values without blending in their
  // neighbours.
  atlas.SetFilterMode(Texture::Filter::Point);
  RunFrames();
  const Bitmap shown = Capture();
  int differing = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The atlas's own alpha, taken from 0..1 to 0..255, is compared with the red that was drawn;
      // a difference of up to 2 passes as rounding.
      const int held = static_cast<int>(std::lround(atlas.GetPixel(left + x, bottom + y).a * 255));
      differing += std::abs(shown.At(x, y).r - held) > 2;
    }
  }
  EXPECT_EQ(differing, 0);
  atlas.SetFilterMode(Texture::Filter::Bilinear);
}

TEST_F(TextPixelTest, TheAtlasDropsGlyphsRatherThanPassTheContentBudget) {
  Font& font = *Font::GetDefault();
  const Texture& texture = GlyphAtlas::Get().GetTexture();
  const Vector2 size = texture.GetSize();
  // With no budget left the atlas cannot grow, so 2000 large glyphs must be fitted in by dropping
  // earlier ones, and none may come back empty.
  ContentBudget::SetLimit(ContentBudget::Used());
  int empty = 0;
  for (char32_t character = U'\u5E00'; character < U'\u5E00' + 2000; ++character) {
    empty += font.GetGlyph(character, 400, FontStyle::Normal).width == 0;
  }
  ContentBudget::SetLimit(ContentBudget::kDefaultLimit);
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(texture.GetSize(), size);
}

TEST_F(TextPixelTest, AScaledCanvasRendersLargerGlyphsOfTheSameSizeInUnits) {
  Canvas* canvas = AddCanvas();
  Text* label = AddLabel(canvas, {0, 0, 100, 50}, "汉字");
  CanvasScaler* scaler = canvas->GetHolon()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {80, 240};
  scaler->matchWidthOrHeight = 0.5f;
  RunFrames();
  // The 320 by 240 screen is 4 times the reference width and 1 times its height. Matching halfway
  // blends the two as powers of two, giving 2 rather than the plain average of 2.5.
  EXPECT_EQ(label->GetPixelsPerUnit(), 2);
  EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), Vector2(160, 120));
  // Still two characters of 20 in canvas units, while the font renders them at 20 * 2 = 40 pixels.
  EXPECT_EQ(label->GetPreferredWidth(), 40);
  EXPECT_GT(label->GetFont()->FindGlyph(U'汉', 40, FontStyle::Normal).width, 30);
}

}  // namespace
}  // namespace lantern
