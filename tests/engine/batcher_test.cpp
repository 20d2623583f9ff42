/*
 * Draws through a batcher in real frames, then checks the pixels and the number of draw calls.
 * Paint hands a function to a component that draws in the overlay and runs frames; during the
 * frame the component calls the function, which adds quads through Fill or through the batcher
 * itself. The batcher pointer is set just before that function runs, so Fill belongs inside a
 * function given to Paint. Several expectations depend on the renderer profile, because the
 * software one splits batches and clears the stencil differently.
 */
#include "engine/render/batcher.h"

#include <array>
#include <functional>

#include "engine/reflect/describe.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer_profile.h"
#include "engine/scene/holon.h"
#include "gl_calls.h"
#include "support/pixel_test.h"

namespace lantern {
namespace {

// Forwards Draw to a function that a test can replace. Calling an empty std::function throws, so
// paint has to be set before a frame draws this component.
class Painter : public Component, public Drawable {
 public:
  void OnEnable() override { StartDrawing(*this); }
  void OnDisable() override { StopDrawing(); }
  DrawPlace GetDrawPlace() const override { return {.space = DrawPlace::Space::Overlay}; }
  void Draw(Batcher& batcher) override { paint(batcher); }

  std::function<void(Batcher&)> paint;
};

const Kind& kPainterKind = Describe<Painter, Component>("BatcherTestPainter");

// FollowsMaterials finds this shader by its name. It scales the colour by gain and leaves alpha
// alone.
const ShaderSource kScaledSource(
    "Test/Scaled", "uniform float gain; vec4 Shade(vec4 c) { return vec4(c.rgb * gain, c.a); }");

constexpr Rect kWholeUv{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class BatcherTest : public PixelTest {
 protected:
  Batcher* _batcher = nullptr;

  // The painter keeps the function after the frame, while the locals that it captured by reference
  // may go out of scope. Replacing it before RunFrames keeps an old function from running again,
  // so a test should not run frames outside Paint once those locals are gone.
  void Paint(std::function<void()> paint) {
    _painter->paint = [=, this](Batcher& batcher) {
      _batcher = &batcher;
      paint();
    };
    RunFrames();
  }

  // With the default matrix a rect's numbers are pixels of the target, and row 0 of a texture lies
  // at the rect's low y.
  void Fill(Rect rect, const DrawState& state, Color tint = Color::White()) {
    _batcher->DrawRect(state, rect, kWholeUv, Matrix4x4(), tint);
  }

 private:
  Painter* _painter = Holon::Create("Painter")->AddComponent<Painter>();
};

TEST_F(BatcherTest, MergesAnAtlasGlyphsAndPlainColourWithoutReordering) {
  const Ref<Texture> atlas = SolidTexture({255, 0, 0, 255});
  const Ref<Texture> other = SolidTexture({0, 0, 255, 255});
  const Ref<Texture> glyphs = Texture::CreateCoverage(1, 1);
  glyphs->WriteCoverage(0, 0, 1, 1, std::vector<uint8_t>{128});
  // Four quads that can share one call: a picture, coverage, plain white, and the same picture
  // under another material. The glyph lies over the red quad with coverage 128, so the pixel there
  // is 127 parts red and 128 parts green.
  const auto panel = [&] {
    Fill({0, 0, 20, 10}, {.texture = atlas.Get()});
    Fill({10, 0, 10, 10}, {.texture = glyphs.Get()}, kGreen);
    Fill({20, 0, 10, 10}, {.texture = Texture::White()}, kBlue);
    Fill({30, 0, 10, 10}, {.material = Material::SplitAlphaUi(), .texture = atlas.Get()});
  };

  Paint(panel);
  EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
  EXPECT_THAT(PixelAt(5, 5), IsColor(255, 0, 0));
  EXPECT_THAT(PixelAt(15, 5), IsColor(127, 128, 0));
  EXPECT_THAT(PixelAt(25, 5), IsColor(0, 0, 255));

  // The second picture ends the first call, and the atlas after it needs a third. Moving the last
  // quad into the first call would save one, but the other picture would then cover it and (5, 5)
  // would be blue.
  Paint([&] {
    panel();
    Fill({0, 0, 20, 10}, {.texture = other.Get()});
    Fill({0, 0, 10, 10}, {.texture = atlas.Get()});
  });
  EXPECT_EQ(Graphics::GetDrawCallCount(), 3);
  EXPECT_THAT(PixelAt(5, 5), IsColor(255, 0, 0));
  EXPECT_THAT(PixelAt(15, 5), IsColor(0, 0, 255));
}

// A call whose vertices are all white skips the multiplication by them; one tinted vertex anywhere in it
// brings the multiplication back for the whole call.
TEST_F(BatcherTest, TintsOnlyByColoursThatAreNotWhite) {
  const Ref<Texture> picture = SolidTexture({200, 100, 50, 255});
  Paint([&] { Fill({0, 0, 10, 10}, {.texture = picture.Get()}); });
  EXPECT_THAT(PixelAt(5, 5), IsColor(200, 100, 50));

  Paint([&] {
    Fill({0, 0, 10, 10}, {.texture = picture.Get()});
    // Halves red, keeps green and drops blue: (200, 100, 50) becomes (100, 100, 0). The next quad
    // has a white tint with half alpha, which over black gives (100, 50, 25), so alpha alone also
    // counts as a tint.
    Fill({10, 0, 10, 10}, {.texture = picture.Get()}, {0.5f, 1, 0, 1});
    Fill({20, 0, 10, 10}, {.texture = picture.Get()}, {1, 1, 1, 0.5f});
  });
  EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
  EXPECT_THAT(PixelAt(5, 5), IsColor(200, 100, 50));
  EXPECT_THAT(PixelAt(15, 5), IsColor(100, 100, 0));
  EXPECT_THAT(PixelAt(25, 5), IsColor(100, 50, 25));
}

// Quads draw from the render side's pattern of indices until a triangle that is no quad joins the call; the
// pattern grows with the largest call.
TEST_F(BatcherTest, DrawsQuadsAndOtherTrianglesInOneCallInTheirOrder) {
  const std::array<DrawVertex, 3> corner{{{{40, 0, 0}}, {{40, 10, 0}}, {{50, 0, 0}}}};
  const std::array<uint32_t, 3> triangle{0, 1, 2};
  const auto row = [&](int quads) {
    // Even quads are blue and odd ones red, each one pixel wide, so the last of an even count is
    // red and a quad that is missing or repeated shows at the end of the row.
    for (int at = 0; at < quads; ++at) Fill({static_cast<float>(at), 20, 1, 10}, {}, at % 2 ? kRed : kBlue);
  };
  // 90 needs a longer pattern than 4 did, and 40 then draws with a pattern that is longer than it
  // needs.
  for (const int quads : {4, 90, 40}) {
    Paint([&] {
      Fill({0, 0, 40, 10}, {}, kRed);
      // Two vertices make no whole quad, so this adds nothing to the picture and does not split
      // the call.
      _batcher->DrawQuads({}, std::span(corner).first(2), Matrix4x4(), kBlue);
      // Three vertices put the quads that follow out of step with a pattern of four vertices a
      // quad, so their indices have to be kept one by one.
      _batcher->DrawTriangles({}, corner, triangle, Matrix4x4(), kGreen);
      Fill({45, 0, 10, 10}, {}, kBlue);
      row(quads);
    });
    EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
    EXPECT_THAT(PixelAt(5, 5), IsColor(255, 0, 0));
    EXPECT_THAT(PixelAt(41, 2), IsColor(0, 255, 0));
    // Outside the triangle, since 4 across and 8 up add to more than 10. A triangle drawn as a
    // quad would cover this pixel.
    EXPECT_THAT(PixelAt(44, 8), IsColor(0, 0, 0));
    EXPECT_THAT(PixelAt(50, 5), IsColor(0, 0, 255));
    EXPECT_THAT(PixelAt(quads - 1, 25), quads % 2 ? IsColor(0, 0, 255) : IsColor(255, 0, 0));
    EXPECT_THAT(PixelAt(quads, 25), IsColor(0, 0, 0));

    // Quads alone, straight after a call with a triangle in it: the same row must come out of the
    // shared pattern, with nothing left from the frame before.
    Paint([&] { row(quads); });
    EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
    EXPECT_THAT(PixelAt(quads - 2, 25), quads % 2 ? IsColor(255, 0, 0) : IsColor(0, 0, 255));
    EXPECT_THAT(PixelAt(quads, 25), IsColor(0, 0, 0));
    EXPECT_THAT(PixelAt(5, 5), IsColor(0, 0, 0));
  }
}

// A long batch is one draw call in the standard profile and runs of whole quads in the software one, and the
// count says so; every quad of each run lands, with its own colour.
TEST_F(BatcherTest, DrawsEveryQuadOfALongCall) {
  constexpr int kColumns = 40, kRows = 12;
  // Blue flips between neighbours, so a quad that takes the colour of the one beside it is
  // noticed.
  const auto colorOf = [](int column, int row) {
    return Color(column / float(kColumns), row / float(kRows), (column + row) % 2, 1);
  };
  for (const bool withTriangle : {false, true}) {
    Paint([&] {
      for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
          Fill({column * 8.0f, row * 8.0f, 6, 6}, {}, colorOf(column, row));
          // Comes after 241 of the 480 quads, so the triangle lands inside a run and not at the
          // edge of the batch.
          if (withTriangle && row == kRows / 2 && column == 0) {
            const std::array<DrawVertex, 3> corner{{{{0, 200, 0}}, {{0, 210, 0}}, {{10, 200, 0}}}};
            _batcher->DrawTriangles({}, corner, std::array<uint32_t, 3>{0, 1, 2}, Matrix4x4(), kGreen);
          }
        }
      }
    });
    EXPECT_EQ(Graphics::GetBatchCount(), 1);
    // The counts fit runs of 170 quads: 480 / 170 rounds up to 3, and the 20,000 quads of the next
    // test make 118. One triangle more changes neither.
    EXPECT_EQ(Graphics::GetDrawCallCount(), RendererProfile::Current().drawsInRunsOfWholeQuads ? 3 : 1);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const Color32 want = Color32::From(colorOf(column, row));
        ASSERT_THAT(PixelAt(column * 8 + 3, row * 8 + 3), IsColor(want.r, want.g, want.b))
            << "the quad of column " << column << ", row " << row;
        // The quads are 6 pixels wide in cells of 8, so this pixel lies in the gap. Indices that
        // join the corners of two quads would fill it.
        ASSERT_THAT(PixelAt(column * 8 + 7, row * 8 + 7), IsColor(0, 0, 0));
      }
    }
    if (withTriangle) {
      EXPECT_THAT(PixelAt(2, 202), IsColor(0, 255, 0));
    }
  }
}

// 16-bit indices reach 65,535 vertices: a batch of quads past them goes on in calls that start at later
// vertices, and one with triangles of its own keeps 32-bit indices. Every quad lands with its own colour, up
// to the last.
TEST_F(BatcherTest, DrawsABatchPastTheVerticesThatShortIndicesReach) {
  constexpr int kQuads = 20000, kWidth = 320;
  // No two quads share a colour: 37 is odd, so red differs for each value of the low byte, and
  // green holds the rest of the number. An index that wrapped at 65,536 would show quad 0 in place
  // of quad 16,384, with green 0 where 64 is due.
  const auto colorOf = [](int quad) {
    return Color32{static_cast<uint8_t>(quad * 37), static_cast<uint8_t>(quad / 256),
                   static_cast<uint8_t>(quad * 101), 255};
  };
  const bool inRuns = RendererProfile::Current().drawsInRunsOfWholeQuads;
  for (const bool withTriangle : {false, true}) {
    Paint([&] {
      if (withTriangle) {
        const std::array<DrawVertex, 3> corner{{{{0, 200, 0}}, {{0, 210, 0}}, {{10, 200, 0}}}};
        _batcher->DrawTriangles({}, corner, std::array<uint32_t, 3>{0, 1, 2}, Matrix4x4(), kGreen);
      }
      for (int quad = 0; quad < kQuads; ++quad) {
        const Color32 color = colorOf(quad);
        Fill({static_cast<float>(quad % kWidth), static_cast<float>(quad / kWidth), 1, 1}, {},
             Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1));
      }
    });
    EXPECT_EQ(Graphics::GetBatchCount(), 1);
    // 20,000 quads have 80,000 vertices. Short indices reach the first 16,384 quads, so the
    // standard profile needs a second call, while the batch with a triangle stays whole.
    EXPECT_EQ(Graphics::GetDrawCallCount(), inRuns ? 118 : withTriangle ? 1 : 2) << withTriangle;
    const Bitmap picture = Capture();
    for (int quad = 0; quad < kQuads; ++quad) {
      const Color32 want = colorOf(quad);
      ASSERT_THAT(picture.At(quad % kWidth, quad / kWidth), IsColor(want.r, want.g, want.b))
          << "quad " << quad << (withTriangle ? " after a triangle" : "");
    }
    // 62 full rows of 320 and 160 quads more end just before this pixel, at (160, 62).
    EXPECT_THAT(picture.At(kQuads % kWidth, kQuads / kWidth), IsColor(0, 0, 0));
    if (withTriangle) {
      EXPECT_THAT(picture.At(2, 202), IsColor(0, 255, 0));
    }
  }
}

// What shows of a quad that reaches past the target keeps its part of the picture.
TEST_F(BatcherTest, AQuadPastTheEdgeShowsItsOwnPartOfThePicture) {
  Bitmap across(2, 1, {255, 0, 0, 255});
  across.At(1, 0) = {0, 0, 255, 255};
  Bitmap up(1, 2, {0, 255, 0, 255});
  up.At(0, 1) = {255, 0, 0, 255};
  const Ref<Texture> leftRed = Texture::Create(across), bottomGreen = Texture::Create(up);
  // Point sampling keeps a hard edge between the two texels, so each half has one pure colour.
  leftRed->SetFilterMode(Texture::Filter::Point);
  bottomGreen->SetFilterMode(Texture::Filter::Point);
  Paint([&] {
    // The red half lies left of the target and only blue may show. Squeezing the whole picture
    // into the visible 10 pixels would put red at x = 0.
    Fill({-10, 0, 20, 10}, {.texture = leftRed.Get()});
    Fill({310, 20, 20, 10}, {.texture = leftRed.Get()});
    Fill({50, -10, 10, 20}, {.texture = bottomGreen.Get()});
    // Ends at x = -20, wholly outside the target, and must leave no trace at its edge.
    Fill({-40, 100, 20, 10}, {.texture = leftRed.Get()});
    Fill({100, 100, 10, 10}, {.texture = bottomGreen.Get()});
  });
  for (const int x : {0, 5, 9}) EXPECT_THAT(PixelAt(x, 5), IsColor(0, 0, 255)) << x;
  EXPECT_THAT(PixelAt(10, 5), IsColor(0, 0, 0));
  for (const int x : {310, 319}) EXPECT_THAT(PixelAt(x, 25), IsColor(255, 0, 0)) << x;
  for (const int y : {0, 9}) EXPECT_THAT(PixelAt(55, y), IsColor(255, 0, 0)) << y;
  EXPECT_THAT(PixelAt(0, 105), IsColor(0, 0, 0));
  EXPECT_THAT(PixelAt(105, 102), IsColor(0, 255, 0));
  EXPECT_THAT(PixelAt(105, 107), IsColor(255, 0, 0));
}

TEST_F(BatcherTest, ClipsToWholePixels) {
  Paint([&] {
    // The clip from 10.4 to 20.4 becomes the pixels 10 to 19.
    Fill({0, 0, 100, 100}, {.clip = Rect{10.4f, 10, 10, 10}}, kRed);
    // A clip of negative width shows nothing and adds no draw call.
    Fill({0, 0, 100, 100}, {.clip = Rect{50, 50, -10, 10}}, kGreen);
  });
  EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
  EXPECT_THAT(PixelAt(9, 15), IsColor(0, 0, 0));
  EXPECT_THAT(PixelAt(10, 15), IsColor(255, 0, 0));
  EXPECT_THAT(PixelAt(19, 19), IsColor(255, 0, 0));
  EXPECT_THAT(PixelAt(20, 15), IsColor(0, 0, 0));
}

TEST_F(BatcherTest, NestsMasks) {
  using Mode = Stencil::Mode;
  const Rect everything{0, 0, 100, 10};
  // The first frame ends with the pixels from 10 to 40 still at level 1, so the second one goes
  // wrong if it starts from them.
  for (int frame = 0; frame < 2; ++frame) {
    Paint([&] {
      // Push draws and raises level 0 to 1 where it draws, here from 10 to 40.
      Fill({10, 0, 30, 10}, {.stencil = {Mode::Push, 0}}, kRed);
      // Color() leaves no mark. If it raised 50 to 60, the hidden push would bring that part to
      // level 2 and (55, 2) would be green.
      Fill({50, 0, 10, 10}, {.stencil = {Mode::Push, 0}}, Color());
      // Raises level 1 to 2 without drawing. Only 30 to 40 is at level 1, so the rest of the rect
      // stays at 0 and the green fill shows in that overlap alone.
      Fill({30, 0, 50, 10}, {.stencil = {Mode::PushHidden, 1}});
      Fill(everything, {.stencil = {Mode::Test, 2}}, kGreen);
      // Takes level 2 back to 1, so the blue fill that tests for 1 covers 10 to 40 again, as (35,
      // 7) shows.
      Fill({30, 0, 50, 10}, {.stencil = {Mode::Pop, 1}});
      Fill({0, 5, 100, 5}, {.stencil = {Mode::Test, 1}}, kBlue);
    });
    EXPECT_THAT(PixelAt(5, 7), IsColor(0, 0, 0));
    EXPECT_THAT(PixelAt(15, 2), IsColor(255, 0, 0));
    EXPECT_THAT(PixelAt(35, 2), IsColor(0, 255, 0));
    EXPECT_THAT(PixelAt(35, 7), IsColor(0, 0, 255));
    EXPECT_THAT(PixelAt(55, 2), IsColor(0, 0, 0));
  }
}

// A frame's masks never see the stencil of the frame before. A graphics processor gets the stencil cleared
// with the colour and let go once drawn; the software rasterizer clears it where masks need it, and keeps it.
TEST_F(BatcherTest, StartsEachFrameFromAClearStencil) {
  using Mode = Stencil::Mode;
  const Rect left{0, 0, 50, 10}, everything{0, 0, 100, 10};
  const auto masked = [&] {
    Fill(left, {.stencil = {Mode::PushHidden, 0}});
    Fill(everything, {.stencil = {Mode::Test, 1}}, kGreen);
  };
  const auto unmasked = [&] { Fill(everything, {}, kRed); };
  // Tests for level 0 everywhere, so any mark left by an earlier frame shows as a hole in the
  // blue.
  const auto testsUnmasked = [&] { Fill(everything, {.stencil = {Mode::Test, 0}}, kBlue); };
  const bool software = RendererProfile::Current().clearsStencilOnlyForMasks;
  const std::vector<std::string> plainFrame =
      software ? std::vector<std::string>{"clear colour"}
               : std::vector<std::string>{"clear colour stencil", "let go depth stencil"};
  const std::vector<std::string> maskedFrame =
      software ? std::vector<std::string>{"clear colour", "clear stencil"} : plainFrame;

  // The expected calls are held by reference, so both lists must outlive the steps.
  struct Step {
    std::function<void()> paint;
    Color32 left, right;
    const std::vector<std::string>& calls;
  };
  // The order matters: in the software profile the unmasked frame does not clear the stencil, so
  // the marks of the first step are still there when the third begins. The last step follows a
  // masked frame directly.
  const Step steps[]{{masked, {0, 255, 0, 255}, {0, 0, 0, 255}, maskedFrame},
                     {unmasked, {255, 0, 0, 255}, {255, 0, 0, 255}, plainFrame},
                     {testsUnmasked, {0, 0, 255, 255}, {0, 0, 255, 255}, maskedFrame},
                     {masked, {0, 255, 0, 255}, {0, 0, 0, 255}, maskedFrame},
                     {testsUnmasked, {0, 0, 255, 255}, {0, 0, 255, 255}, maskedFrame}};
  // An empty frame and a capture come first, and taking the calls empties the record, so each
  // step's list holds just its own.
  Paint([] {});
  Capture();
  TakeGlCalls();
  for (const Step& step : steps) {
    Paint(step.paint);
    EXPECT_THAT(PixelAt(25, 5), IsColor(step.left.r, step.left.g, step.left.b)) << &step - steps;
    EXPECT_THAT(PixelAt(75, 5), IsColor(step.right.r, step.right.g, step.right.b)) << &step - steps;
    EXPECT_EQ(TakeGlCalls(), step.calls) << &step - steps;
  }
}

TEST_F(BatcherTest, FollowsMaterials) {
  const Ref<Texture> red = SolidTexture({255, 0, 0, 255});
  const Ref<Texture> half = SolidTexture({128, 0, 0, 255});
  const Ref<Material> grey = Material::Create(Shader::Find("UI/DefaultUIGrey"));
  const Ref<Material> dim = Material::Create(Shader::Find("Test/Scaled"));
  dim->Values().SetFloat("gain", 0.25f);
  dim->SetMainTexture(red.Get());
  // The clone takes over the main texture but has values of its own: setting its gain leaves the
  // first at 0.25. Over full red the two give 64 and 191.
  const Ref<Material> bright = dim->Clone();
  bright->Values().SetFloat("gain", 0.75f);

  Paint([&] {
    Fill({0, 0, 10, 10}, {.material = grey.Get(), .texture = red.Get()});
    // The sheet's red channel serves as alpha. Its own alpha is 255, so reading that instead would
    // leave the red at full strength.
    Fill({10, 0, 10, 10}, {.texture = red.Get(), .alphaTexture = half.Get()});
    Fill({20, 0, 10, 10}, {.material = dim.Get()});
    Fill({30, 0, 10, 10}, {.material = bright.Get()});
  });
  EXPECT_THAT(PixelAt(5, 5), IsColor(76, 76, 76));
  EXPECT_THAT(PixelAt(15, 5), IsColor(128, 0, 0));
  EXPECT_THAT(PixelAt(25, 5), IsColor(64, 0, 0));
  EXPECT_THAT(PixelAt(35, 5), IsColor(191, 0, 0));
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
}

TEST_F(BatcherTest, APictureDrawnWithOneAlphaSheetIsNotChangedByIt) {
  const Ref<Texture> red = SolidTexture({255, 0, 0, 255});
  const Ref<Texture> half = SolidTexture({128, 0, 0, 255});
  const Ref<Texture> quarter = SolidTexture({64, 0, 0, 255});
  // Draws one picture with two sheets and with none in the same frame, so a result kept for one
  // pairing must not be used for another.
  const auto expectReds = [&](int first) {
    Paint([&] {
      Fill({0, 0, 4, 4}, {.texture = red.Get(), .alphaTexture = half.Get()});
      Fill({10, 0, 4, 4}, {.texture = red.Get(), .alphaTexture = quarter.Get()});
      Fill({20, 0, 4, 4}, {.texture = red.Get()});
    });
    EXPECT_THAT(PixelAt(1, 1), IsColor(first, 0, 0));
    EXPECT_THAT(PixelAt(11, 1), IsColor(64, 0, 0));
    EXPECT_THAT(PixelAt(21, 1), IsColor(255, 0, 0));
  };
  expectReds(128);
  // 0.2 of 255 is 51. The sheet has been drawn already, so the change must reach what is drawn
  // from the pair from now on.
  half->SetPixel(1, 1, {0.2f, 0, 0, 1});
  expectReds(51);
  // The picture's own pixel is still opaque, and reading it back must not disturb the draws that
  // follow.
  EXPECT_EQ(red->GetPixel(1, 1), kRed);
  expectReds(51);
}

TEST_F(BatcherTest, TexturesStayReadableAndWritableAfterTheyAreDrawn) {
  Bitmap bitmap(1, 2, {255, 0, 0, 255});
  bitmap.At(0, 1) = {0, 255, 0, 255};
  const Ref<Texture> picture = Texture::Create(bitmap);
  picture->SetFilterMode(Texture::Filter::Point);
  const Ref<Texture> glyphs = Texture::CreateCoverage(1, 1);
  glyphs->WriteCoverage(0, 0, 1, 1, std::vector<uint8_t>{255});
  glyphs->SetFilterMode(Texture::Filter::Point);
  const auto paint = [&] {
    Fill({0, 0, 10, 20}, {.texture = picture.Get()});
    Fill({10, 0, 30, 20}, {.texture = glyphs.Get()});
  };
  Paint(paint);
  EXPECT_THAT(PixelAt(5, 15), IsColor(0, 255, 0));
  EXPECT_EQ(picture->GetPixel(0, 1), kGreen);

  picture->SetPixel(0, 0, {0, 0, 1, 0.5f});
  // Growing keeps the old texel at (0, 0) and leaves the new ones empty. Over 30 by 20 pixels each
  // texel covers 10 by 10: the points (15, 5), (25, 5) and (35, 15) read 255, 0 and the 100
  // written at (2, 1).
  glyphs->ResizeCoverage(3, 2);
  glyphs->WriteCoverage(2, 1, 1, 1, std::vector<uint8_t>{100});
  Paint(paint);
  EXPECT_THAT(PixelAt(5, 5), IsColor(0, 0, 128));
  EXPECT_THAT(PixelAt(15, 5), IsColor(255, 255, 255));
  EXPECT_THAT(PixelAt(25, 5), IsColor(0, 0, 0));
  EXPECT_THAT(PixelAt(35, 15), IsColor(100, 100, 100));
}

}  // namespace
}  // namespace lantern
