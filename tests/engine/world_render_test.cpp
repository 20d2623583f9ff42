/*
 * Draws small scenes through the real renderer and compares single pixels, batch counts and errors
 * with values worked out by hand. The fixture's main camera maps one world unit to one pixel, and
 * its helpers place solid sprites by their lower left corner, so a sprite's position and size tell
 * which pixels it covers. Changes to a renderer, material or camera show only after the next
 * RunFrames, so each test changes the scene, runs frames and then reads pixels.
 */
#include <functional>

#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer_profile.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/rect_transform.h"
#include "support/pixel_test.h"

namespace lantern {
namespace {

// The parameter is color but the body returns the undeclared name colour, so compiling fails.
// Shader::Find looks the source up by the name given here.
const ShaderSource kBrokenSource("Tests/Broken", "vec4 Shade(vec4 color) { return colour; }");

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// The camera stands so that world positions are screen pixels.
class WorldRenderTest : public PixelTest {
 protected:
  // The camera's position is the centre of the view, so half of 320 by 240 puts the world origin
  // in the lower left corner.
  WorldRenderTest() { _camera->GetTransform()->SetPosition({160, 120, 0}); }

  // With its lower left corner as the pivot.
  static Ref<Sprite> SpriteOf(const Ref<Texture>& texture, Vector4 border = {}) {
    // The 1 is the number of texture pixels to a world unit, so a 20 by 20 texture covers 20 by 20
    // screen pixels at scale one.
    return Sprite::Create(*texture, Rect::FromCorners({}, texture->GetSize()), {}, 1, border);
  }

  static SpriteRenderer* Show(const Ref<Sprite>& sprite, Vector3 position, Transform* parent = nullptr) {
    Holon* holon = Holon::Create("Sprite", parent);
    holon->GetTransform()->SetLocalPosition(position);
    auto* renderer = holon->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite.Get());
    return renderer;
  }

  static SpriteRenderer* Show(Color32 color, Vector3 position, Transform* parent = nullptr) {
    return Show(SpriteOf(SolidTexture(color, 20, 20)), position, parent);
  }

  Camera* _camera = Camera::CreateMain();
};

TEST_F(WorldRenderTest, BlendsOverlappingTranslucentSprites) {
  Show({255, 0, 0, 128}, {0, 0, 0});
  // Where the two overlap, blue adds 255 * 0.25 = 64 and leaves three quarters of the red beneath,
  // 128 * 0.75 = 96.
  Show(kBlue, {10, 0, 0})->Values().SetFloat("_Alpha", 0.25f);
  RunFrames();
  EXPECT_THAT(PixelAt(5, 5), IsColor(128, 0, 0));
  EXPECT_THAT(PixelAt(15, 5), IsColor(96, 0, 64));
  EXPECT_THAT(PixelAt(25, 5), IsColor(0, 0, 64));
}

// One batch: one draw call in the standard profile, runs of 170 quads in the software one.
TEST_F(WorldRenderTest, AThousandSpritesOfOneSheetAreOneBatch) {
  const Ref<Sprite> sprite = SpriteOf(SolidTexture(kRed));
  const Ref<Texture> alpha = SolidTexture(kRed);
  for (int i = 0; i < 1000; ++i) {
    SpriteRenderer* renderer = Show(sprite, {i % 40 * 8, i / 40 * 8, 0});
    renderer->SetMaterial(Material::Create(Shader::Find(Shader::kSheet)).Get());
    // Falling orders draw the sprites in the reverse of their creation, and the values set below
    // differ in alpha from sprite to sprite; neither may split the batch.
    renderer->SetSortingOrder(-i);
    renderer->Values().SetTexture("_AlphaTex", alpha.Get());
    renderer->Values().SetFloat("_Alpha", i / 1000.0f);
    renderer->Values().SetMatrix("_ColorMatrix", Matrix4x4());
  }
  // Twenty wide from x = -21, this one ends at -1, just out of view. Its order falls in the middle
  // of the others, so it would break the batch if it were not culled.
  Show(kGreen, {-21, 0, 0})->SetSortingOrder(-500);
  RunFrames();
  EXPECT_EQ(Graphics::GetBatchCount(), 1);
  // 1000 quads in runs of 170 make five full runs and one of 150, hence 6.
  EXPECT_EQ(Graphics::GetDrawCallCount(), RendererProfile::Current().drawsInRunsOfWholeQuads ? 6 : 1);
  // Column 161 / 8 = 20 and row 97 / 8 = 12 give sprite 12 * 40 + 20 = 500, whose alpha is 0.5.
  EXPECT_THAT(PixelAt(161, 97), IsColor(128, 0, 0));
}

TEST_F(WorldRenderTest, LogsAShaderThatDoesNotCompileAndDrawsTheRest) {
  SpriteRenderer* broken = Show(kRed, {0, 0, 0});
  broken->SetMaterial(Material::Create(Shader::Find("Tests/Broken")).Get());
  Show(kGreen, {40, 0, 0});
  // Two frames with one error expected: the failure must not be logged again in each frame.
  RunFrames(2);
  EXPECT_THAT(PixelAt(5, 5), IsColor(0, 0, 0));
  EXPECT_EQ(PixelAt(45, 5), kGreen);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_THAT(errors[0], testing::StartsWith("the shader Tests/Broken does not compile: "));
}

TEST_F(WorldRenderTest, DrawsByLayerThenOrderThenCreation) {
  SortingLayer::Define({"Ground", "Shadow", "Default"});
  // Layers count from Default, which is 0, so those listed before it are negative: Shadow is -1
  // and Ground -2.
  EXPECT_EQ(SortingLayer::FromName("Ground").value, -2);
  SpriteRenderer* red = Show(kRed, {0, 0, -50});
  SpriteRenderer* green = Show(kGreen, {0, 0, 1});
  SpriteRenderer* blue = Show(kBlue, {});
  blue->SetSortingLayerName("Shadow");
  // The layer is compared before the order, so even this order leaves blue beneath the sprites in
  // Default.
  blue->SetSortingOrder(100000);
  // Switching a renderer off and on must not make it count as newer: green, created after red,
  // still wins their tie. Their z positions play no part either.
  red->SetEnabled(false);
  red->SetEnabled(true);
  const auto topColor = [&] {
    RunFrames();
    return PixelAt(5, 5);
  };

  EXPECT_EQ(topColor(), kGreen);
  green->SetSortingOrder(-1);
  EXPECT_EQ(topColor(), kRed);
  // The main camera does not draw objects on this layer, so red drops out and green shows again.
  red->GetHolon()->SetLayer(Holon::kUiLayer);
  EXPECT_EQ(topColor(), kGreen);
  DestroyNow(green->GetSprite()->GetTexture());
  EXPECT_EQ(topColor(), kBlue);
}

// Frame after frame most orders creep up, some jump far ahead or back, and some tie, as a crowd's depths do.
// Some sprites stop drawing and start again meanwhile, some twice in a frame, and a stopped one's order
// changes too.
TEST_F(WorldRenderTest, KeepsTheDrawOrderExactAsOrdersChangeFromFrameToFrame) {
  // With a step of 4 and a width of 20, up to five sprites cover a column. Colours stay distinct
  // and in range, as the last sprite has 39 * 6 = 234.
  constexpr int kCount = 40, kStep = 4, kWidth = 20;
  std::vector<SpriteRenderer*> sprites;
  std::vector<int> orders(kCount);
  std::vector<bool> shown(kCount, true);
  for (int i = 0; i < kCount; ++i) {
    sprites.push_back(
        Show({static_cast<uint8_t>(i * 6), static_cast<uint8_t>(255 - i * 6), 128, 255}, {i * kStep, 0, 0}));
  }
  uint32_t random = 7;
  const auto next = [&](int below) {
    // The fixed seed and the wrapping unsigned arithmetic repeat the same sequence in each run.
    // The shift drops the low bits, which repeat soonest, and keeps the result from being negative
    // as an int.
    random = random * 1664525 + 1013904223;
    return static_cast<int>(random >> 8) % below;
  };
  for (int frame = 0; frame < 12; ++frame) {
    for (int i = 0; i < kCount; ++i) {
      const int roll = next(24);
      // Of 24 rolls, one jumps to 0 up to 999, one to 0 down to -999, one sets 5 so that sprites
      // tie, and the rest add one.
      orders[i] = roll == 0 ? next(1000) : roll == 1 ? -next(1000) : roll == 2 ? 5 : orders[i] + 1;
      const int switching = next(8);
      if (switching == 0) shown[i] = !shown[i];
      // Together with the next line this switches a shown sprite off and on within one frame,
      // which must leave its place unchanged.
      if (switching == 1 && shown[i]) sprites[i]->SetEnabled(false);
      sprites[i]->SetEnabled(shown[i]);
      sprites[i]->SetSortingOrder(orders[i]);
    }
    RunFrames();
    const Bitmap shot = Capture();
    for (int x = 0; x < (kCount - 1) * kStep + kWidth; ++x) {
      int top = -1;
      for (int i = 0; i < kCount; ++i) {
        const bool covers = shown[i] && x >= i * kStep && x < i * kStep + kWidth;
        // Sprites are visited in order of creation, so >= lets the later one win a tie, as the
        // renderer must.
        if (covers && (top < 0 || orders[i] >= orders[top])) top = i;
      }
      const Color32 expected =
          top < 0 ? kBlack
                  : Color32{static_cast<uint8_t>(top * 6), static_cast<uint8_t>(255 - top * 6), 128, 255};
      ASSERT_EQ(shot.At(x, 5), expected) << "frame " << frame << ", x " << x;
    }
  }
}

// What the draw pass keeps of a sprite follows each change made after it has been drawn. Both sprites show
// one texture, so that the front one would share the state of the back one if it missed a change.
TEST_F(WorldRenderTest, FollowsEachChangeToASpriteThatIsDrawing) {
  const Ref<Texture> white = SolidTexture({255, 255, 255, 255}, 40, 20);
  const Ref<Sprite> whole = SpriteOf(white);
  // This is the left 20 pixels of the 40 wide texture. Changing to the whole sprite is therefore
  // visible at x = 35, beyond both sprites as first shown.
  const Ref<Sprite> half = Sprite::Create(*white, {0, 0, 20, 20}, {}, 1);
  SpriteRenderer* front = Show(half, {0, 0, 0});
  front->SetColor({1, 0, 0, 1});
  SpriteRenderer* back = Show(half, {10, 0, 0});
  back->SetColor({0, 1, 0, 1});
  back->SetSortingOrder(-1);
  const auto at = [&](int x) {
    RunFrames();
    return PixelAt(x, 5);
  };
  ASSERT_EQ(at(15), kRed);

  // The steps build on each other and must keep their order. For example, "own alpha" expects half
  // of the blue set by the step before it over the green sprite behind: 0, 128, 128.
  const struct {
    const char* change;
    std::function<void()> make;
    int x;
    Color32 shown;
  } steps[] = {
      {"sprite", [&] { front->SetSprite(whole.Get()); }, 35, kRed},
      {"colour",
       [&] {
         front->SetColor({0, 0, 1, 1});
       },
       15, kBlue},
      {"own alpha", [&] { front->Values().SetFloat("_Alpha", 0.5f); }, 15, {0, 128, 128, 255}},
      {"own alpha again", [&] { front->Values().SetFloat("_Alpha", 1); }, 15, kBlue},
      {"order", [&] { back->SetSortingOrder(1); }, 15, kGreen},
      {"sorting layer",
       [&] {
         SortingLayer::Define({"Default", "Top"});
         front->SetSortingLayerName("Top");
       },
       15, kBlue},
      {"sorting layers redefined",
       [&] {
         // Top now comes before Default and so lies beneath it. The back sprite comes to the front
         // though neither renderer was touched.
         SortingLayer::Define({"Top", "Default"});
       },
       15, kGreen},
      {"sliced",
       [&] {
         front->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
         // The sliced size reaches x = 60, so pixel 55 is covered; back in simple mode the sprite
         // is 40 wide again and 55 is black.
         front->SetSize({60, 20});
       },
       55, kBlue},
      {"simple again", [&] { front->SetDrawMode(SpriteRenderer::DrawMode::Simple); }, 55, kBlack},
      {"object layer", [&] { back->GetHolon()->SetLayer(Holon::kUiLayer); }, 15, kBlue},
      {"rectangle transform",
       [&] {
         front->GetHolon()->AddComponent<RectTransform>();
         // Forty wide from x = 30, the sprite now ends at 70, so pixel 65 shows whether the new
         // transform is followed.
         front->GetTransform()->SetLocalPosition({30, 0, 0});
       },
       65, kBlue},
      {"sprite unloaded", [&] { DestroyNow(whole.Get()); }, 65, kBlack},
      {"no sprite", [&] { front->SetSprite(nullptr); }, 15, kBlack},
  };
  for (const auto& step : steps) {
    step.make();
    EXPECT_THAT(at(step.x), IsColor(step.shown.r, step.shown.g, step.shown.b)) << step.change;
  }
}

// Sprites in one state share what it comes to, but each still shows its own texture and values, and the
// material as it stands in each frame.
TEST_F(WorldRenderTest, SpritesOfOneMaterialFollowItAndTheirOwnValues) {
  const Ref<Sprite> white = SpriteOf(SolidTexture({255, 255, 255, 255}, 10, 10));
  const Ref<Texture> green = SolidTexture(kGreen, 10, 10);
  const Ref<Material> material = Material::Create(Shader::Find(Shader::kUiDefault));
  material->Values().SetVector("_Color", {1, 0.5f, 0, 1});
  material->Values().SetFloat("_Alpha", 0.5f);
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 4; ++i) {
    sprites.push_back(Show(white, {i * 10, 0, 0}));
    sprites.back()->SetMaterial(material.Get());
    sprites.back()->Values().SetTexture("_MainTex", white->GetTexture());
  }
  // A renderer's own value takes the place of the material's: alpha 1 gives 255, 128, 0 here,
  // while sprites 0 and 3 keep the material's 0.5 and show 128, 64, 0.
  sprites[1]->Values().SetFloat("_Alpha", 1);
  sprites[2]->Values().SetTexture("_MainTex", green.Get());
  RunFrames();
  EXPECT_THAT(PixelAt(5, 5), IsColor(128, 64, 0));
  EXPECT_THAT(PixelAt(15, 5), IsColor(255, 128, 0));
  EXPECT_THAT(PixelAt(25, 5), IsColor(0, 64, 0));
  EXPECT_THAT(PixelAt(35, 5), IsColor(128, 64, 0));

  material->Values().SetVector("_Color", {0.5f, 1, 1, 1});
  material->Values().SetFloat("_Alpha", 1);
  RunFrames();
  EXPECT_THAT(PixelAt(5, 5), IsColor(128, 255, 255));
  EXPECT_THAT(PixelAt(25, 5), IsColor(0, 255, 0));
  EXPECT_THAT(PixelAt(35, 5), IsColor(128, 255, 255));
}

TEST_F(WorldRenderTest, FiltersOneSpriteAndDesaturatesTheWholeView) {
  const Ref<Sprite> sprite = SpriteOf(SolidTexture(kRed, 20, 20));
  ShaderValues& filtered = Show(sprite, {})->Values();
  Matrix4x4 redToGreen;
  // Row 0 says what the red input turns into, here green. The offset below then adds 0.2 * 255 =
  // 51 of blue.
  redToGreen[0] = {0, 1, 0, 0};
  filtered.SetMatrix("_ColorMatrix", redToGreen);
  filtered.SetVector("_ColorOffset", {0, 0, 0.2f, 0});
  Show(sprite, {20, 0, 0});
  RunFrames();
  EXPECT_THAT(PixelAt(5, 5), IsColor(0, 255, 51));
  EXPECT_THAT(PixelAt(25, 5), IsColor(255, 0, 0));

  auto* curves = _camera->GetHolon()->GetComponent<ColorCurves>();
  curves->SetSaturation(0);
  curves->SetEnabled(true);
  _camera->SetBackgroundColor({0, 1, 0, 1});
  RunFrames();
  // Without saturation only brightness is left: red weighs about 0.299 and green about 0.587,
  // giving 76 and 150 of 255. The background is covered too, not just the sprites.
  EXPECT_THAT(PixelAt(25, 5), IsColor(76, 76, 76));
  EXPECT_THAT(PixelAt(100, 100), IsColor(150, 150, 150));
}

TEST_F(WorldRenderTest, SkewsAShadowBeforeMirroringIt) {
  _camera->SetBackgroundColor(Color::White());
  SpriteRenderer* shadow = Show(SpriteOf(SolidTexture(kRed, 10, 40)), {100, 0, 0});
  shadow->SetMaterial(Material::Create(Shader::Find(Shader::kShadow)).Get());
  shadow->Values().SetFloat("_Skew", 0.5f);
  // Skewing first moves a point right by half its height, and the mirroring turns that to the
  // left: at height 38 the shadow covers about 71 to 81. In the other order it would lean right
  // and miss pixel 76.
  shadow->GetTransform()->SetLocalScale({-1, 1, 0});
  RunFrames();
  EXPECT_THAT(PixelAt(95, 1), IsColor(127, 127, 127));
  EXPECT_THAT(PixelAt(76, 38), IsColor(127, 127, 127));
  EXPECT_THAT(PixelAt(95, 38), IsColor(255, 255, 255));
}

TEST_F(WorldRenderTest, KeepsTheBorderOfASlicedSprite) {
  Bitmap framed(6, 6, kRed);
  // Fills the middle four pixels, (2, 2) to (3, 3), and leaves a red frame two pixels wide.
  for (int i = 0; i < 4; ++i) framed.At(2 + i % 2, 2 + i / 2) = kGreen;
  const Ref<Texture> texture = Texture::Create(framed);
  // Linear filtering would blend red into the stretched green centre and spoil the exact
  // comparisons at its edge.
  texture->SetFilterMode(Texture::Filter::Point);
  SpriteRenderer* renderer = Show(SpriteOf(texture, {2, 2, 2, 2}), {});
  renderer->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
  renderer->SetSize({100, 50});
  RunFrames();
  EXPECT_EQ(PixelAt(1, 25), kRed);
  EXPECT_EQ(PixelAt(2, 2), kGreen);
  EXPECT_EQ(PixelAt(97, 47), kGreen);
  EXPECT_EQ(PixelAt(98, 49), kRed);
  EXPECT_THAT(PixelAt(100, 25), IsColor(0, 0, 0));
  // Six pixels from x = 1 would end at 7, outside the texture of 6.
  EXPECT_THROW(Sprite::Create(*texture, {1, 0, 6, 6}), Error);
}

TEST_F(WorldRenderTest, AQuadShowsItsTextureUntilThatIsUnloaded) {
  Holon* tile = Holon::Create("Tile");
  // The quad is centred on its position, so it spans -128 to 128: pixel 127 is its last and 128 is
  // outside.
  tile->GetTransform()->SetLocalScale({256, 256, 0});
  auto* quad = tile->AddComponent<QuadRenderer>();
  quad->Values().SetTexture("_MainTex", SolidTexture(kBlue).Get());
  RunFrames();
  EXPECT_EQ(PixelAt(127, 127), kBlue);
  EXPECT_THAT(PixelAt(128, 127), IsColor(0, 0, 0));

  DestroyNow(quad->Values().mainTexture.Get());
  RunFrames();
  EXPECT_THAT(PixelAt(127, 127), IsColor(0, 0, 0));
}

TEST_F(WorldRenderTest, APreviewCameraKeepsItsSubtreeToItself) {
  Transform* preview = Holon::Create("Preview")->GetTransform();
  preview->SetLocalPosition({50, 50, 0});
  preview->SetLocalScale({3, 3, 0});
  Show({255, 0, 0, 128}, {0, 0, 2.3f}, preview);
  Show(kGreen, {30, 30, 0});
  RunFrames();
  const int objectsBefore = GlObject::LiveCount();

  auto* camera = preview->GetHolon()->AddComponent<Camera>();
  // From here the main camera must skip the preview's children, and the preview camera must skip
  // everything else.
  camera->SetSubtreeOnly(true);
  camera->SetTargetTexture(RenderTexture::Create(64, 64).Get());
  _camera->SetBackgroundColor({0, 0, 1, 1});
  Show(SpriteOf(camera->GetTargetTexture()), {200, 0, 0});
  RunFrames();
  EXPECT_EQ(PixelAt(55, 55), kBlue);
  // This is target pixel (28, 28), where the green sprite would appear if the preview camera drew
  // more than its own subtree.
  EXPECT_EQ(PixelAt(228, 28), kBlue);
  // The camera sits at the target's centre, 32, and its own scale cancels the parent's 3, so the
  // red sprite spans 32 to 52. Target pixel 51 is half red over the blue background, and 53 is
  // already clear.
  EXPECT_THAT(PixelAt(251, 51), IsColor(128, 0, 127));
  EXPECT_EQ(PixelAt(253, 51), kBlue);
  EXPECT_NEAR(camera->GetTargetTexture()->GetPixel(40, 40).a, 0.5f, 0.01f);

  const int objectsWithTexture = GlObject::LiveCount();
  EXPECT_GT(objectsWithTexture, objectsBefore);
  DestroyNow(camera->GetTargetTexture());
  DestroyNow(preview->GetHolon());
  RunFrames();
  // Destroying the target and the preview must release at least two GL objects once a frame has
  // run.
  EXPECT_LE(GlObject::LiveCount(), objectsWithTexture - 2);
}

TEST_F(WorldRenderTest, ConvertsBetweenScreenAndWorldAtAnyResolution) {
  _camera->GetTransform()->SetPosition({1000, -728, 0});
  Screen::SetResolution(1280, 720, true);
  EXPECT_EQ(_camera->ScreenToWorldPoint({640, 360, 0}), Vector3(1000, -728, 0));
  EXPECT_EQ(_camera->WorldToScreenPoint({1010, -718, 1}), Vector3(650, 370, 1));
  // The size is half the view's height in world units: 720 pixels over 360 units is 2 pixels a
  // unit. The left edge is then 1000 - 320 = 680 and the bottom -728 - 180 = -908.
  _camera->SetOrthographicSize(180);
  EXPECT_EQ(_camera->ScreenToWorldPoint({0, 0, 0}), Vector3(680, -908, 0));
  Show(kRed, {1000, -728, 0});
  RunFrames();
  EXPECT_EQ(Capture().width, 1280);
  // The sprite starts at the screen's centre, (640, 360), and is 40 pixels wide at this scale, so
  // this is its last pixel.
  EXPECT_EQ(PixelAt(679, 399), kRed);
}

}  // namespace
}  // namespace lantern
