/*
 * Covers how sprites are coloured and textured: ToolColorFilter builds a 4 by 5 colour matrix, and
 * the two renderers pass it on together with sheets and floats. World renderers share one material
 * and keep their values per renderer, while UI renderers write to a material copy of their own.
 * The tests check that neither way leaks values into what others share, and that renderers stay
 * harmless once disposed or once their object is destroyed. One test reads drawn pixels to tie the
 * values to the shader.
 */
#include <gmock/gmock.h>

#include "core/logger.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "support/pixel_test.h"
#include "support/ui_scene.h"
#include "world/animation/color_filter.h"
#include "world/animation/k_sprite_renderer.h"
#include "world/animation/k_ui_sprite_renderer.h"
#include "world/animation/shared_material.h"

namespace lantern {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

class SpriteMaterialTest : public PixelTest {};

TEST_F(SpriteMaterialTest, RenderersShareOneMaterialAndKeepTheirOwnTextures) {
  const Ref<Texture> red = SolidTexture({255, 0, 0, 255});
  const Ref<Texture> blue = SolidTexture({0, 0, 255, 255});
  const Ref<Texture> mask = SolidTexture({255, 255, 255, 255});
  KSpriteRenderer first("first"), second("second");
  first.SetTexture(red.Get(), mask.Get());
  second.SetTexture(blue.Get(), nullptr);
  // With no colour sheet given, the call replaces only the mask.
  KSharedMaterial::SetTexture(first.GetRenderer(), nullptr, blue.Get());

  EXPECT_EQ(first.GetRenderer()->GetMaterial(), second.GetRenderer()->GetMaterial());
  EXPECT_EQ(first.GetRenderer()->GetMaterial(), KSharedMaterial::textureSpriteMaterial());
  EXPECT_EQ(first.GetRenderer()->Values().mainTexture.Get(), red.Get()) << "an alpha alone keeps the colour";
  EXPECT_EQ(first.GetRenderer()->Values().alphaTexture.Get(), blue.Get());
  EXPECT_EQ(second.GetRenderer()->Values().mainTexture.Get(), blue.Get());

  first.ApplyColorFilter(nullptr);
  first.SetFloat("_Alpha", 0.5f);
  EXPECT_EQ(first.GetRenderer()->Values().mainTexture.Get(), red.Get()) << "a float keeps the textures";
  // A null filter means no change of colour, so the matrix is the identity.
  EXPECT_EQ(first.GetRenderer()->Values().colorMatrix, Matrix4x4(1));

  first.SetTexture(blue.Get(), nullptr);
  EXPECT_EQ(first.GetRenderer()->Values().alphaTexture.Get(), nullptr)
      << "a sheet without an alpha sheet must not be masked by the last one's";
  EXPECT_EQ(first.GetRenderer()->Values().GetFloat("_Alpha"), 0.5f);

  KSharedMaterial::SetUseNewBlock(true);
  second.SetFloat("_Skew", 0.25f);
  // The switch is static and would otherwise stay on for every later test.
  KSharedMaterial::SetUseNewBlock(false);
  EXPECT_EQ(second.GetRenderer()->Values().GetFloat("_Skew"), 0.25f);
  EXPECT_EQ(KSharedMaterial::GetMaterialPropertyBlock().mainTexture.Get(), nullptr)
      << "the scratch block keeps no sheet loaded";
  // A missing renderer must be ignored; the line passes by not crashing.
  KSharedMaterial::SetFloat(nullptr, "_Alpha", 1);
}

TEST_F(SpriteMaterialTest, SharedMaterialsAreCachedButShadowsAreEachCallersOwn) {
  EXPECT_EQ(KSharedMaterial::textureSpriteMaterial(), KSharedMaterial::textureSpriteMaterial());
  EXPECT_EQ(KSharedMaterial::mapMaterial()->GetShader()->GetName(), "Framework/MapImage");
  // Holding this reference keeps the first shadow alive, so the next one cannot get the same
  // address and the comparison is sound.
  const Ref<Material> shadow = KSharedMaterial::textureSpriteShadowMaterial();
  EXPECT_NE(shadow.Get(), KSharedMaterial::textureSpriteShadowMaterial().Get());
  EXPECT_EQ(shadow->GetShader()->GetName(), "Framework/TextureExtShadow");

  // An unknown shader name logs an error and falls back to the default UI shader.
  EXPECT_EQ(KSharedMaterial::Get("Nowhere/Shader")->GetShader()->GetName(), "UI/Default");
  EXPECT_THAT(Logger::TakeLastErrors().value_or(""),
              HasSubstr("Shared material can not find shader Nowhere/Shader"));
  // The error was provoked on purpose, so it is taken here and not left behind.
  TakeErrors();
}

TEST_F(SpriteMaterialTest, AWorldRendererOnAGoneObjectDoesNothing) {
  KSpriteRenderer renderer("part");
  EXPECT_TRUE(renderer.IsActive());
  renderer.SetVisible(false);
  EXPECT_FALSE(renderer.GetRenderer()->IsEnabled());
  // From here on setters do nothing and getters return 0, null or false.
  DestroyNow(renderer.GetHolon());
  renderer.SetSortingOrder(3);
  renderer.SetActive(true);
  renderer.SetFloat("_Alpha", 0);
  EXPECT_EQ(renderer.GetSortingOrder(), 0);
  EXPECT_EQ(renderer.GetSprite(), nullptr);
  EXPECT_EQ(renderer.GetTransform(), nullptr);
  EXPECT_FALSE(renderer.IsActive());
  renderer.Dispose();
}

TEST_F(SpriteMaterialTest, AUiRendererSizesItselfToItsSpriteAndKeepsItForNull) {
  const Ref<Texture> texture = SolidTexture({255, 0, 0, 255}, 100, 50);
  const Ref<Sprite> sprite = Sprite::Create(*texture, {0, 0, 100, 50}, {0.5f, 0}, 1);
  KUISpriteRenderer renderer("preview");
  renderer.SetSprite(sprite.Get());
  EXPECT_EQ(renderer.GetPivot(), Vector2(0.5f, 0));
  const auto* rect = static_cast<RectTransform*>(renderer.GetTransform());
  EXPECT_EQ(rect->GetPivot(), Vector2(0.5f, 0));
  // At one pixel per unit the rectangle takes the sprite's size in pixels.
  EXPECT_EQ(rect->GetSizeDelta(), Vector2(100, 50));
  renderer.SetSprite(nullptr);
  EXPECT_EQ(renderer.GetSprite(), sprite.Get());

  renderer.SetMaterial(KSharedMaterial::textureSpriteMaterial());
  // Fetched before the texture and the filter are set: the checks below thus also show that both
  // go into this same copy and do not create another.
  Material* own = renderer.GetMaterial();
  EXPECT_NE(own, KSharedMaterial::textureSpriteMaterial());
  renderer.SetTexture(texture.Get(), nullptr);
  ToolColorFilter grey;
  grey.AdjustSaturation(-1);
  renderer.ApplyColorFilter(&grey);
  EXPECT_EQ(own->Values().mainTexture.Get(), texture.Get());
  EXPECT_EQ(own->Values().GetMatrix("_ColorMatrix"), grey.GetShaderMatrix());
  EXPECT_FALSE(KSharedMaterial::textureSpriteMaterial()->Values().colorMatrix)
      << "the shared one is untouched";

  KUISpriteRenderer plain("plain");
  // No material was set, so this first write has to give the renderer its own copy of the default
  // one.
  plain.SetFloat("_Alpha", 0.5f);
  EXPECT_FALSE(Material::DefaultUi()->Values().alpha) << "the default material is every image's";
  EXPECT_EQ(plain.GetMaterial()->Values().GetFloat("_Alpha"), 0.5f);

  // Sorting order and layer do not apply to a UI renderer, which throws where the world renderer
  // answers.
  EXPECT_THROW(renderer.SetSortingOrder(1), Error);
  EXPECT_THROW(renderer.GetSortingLayerName(), Error);
  renderer.Dispose();
  renderer.SetSprite(sprite.Get());
  EXPECT_EQ(renderer.GetSprite(), nullptr);
}

TEST_F(SpriteMaterialTest, TheSheetShaderDrawsItsAlphaSheetAndFilterOnAUiImage) {
  // Red on the left, blue on the right; the alpha sheet hides the leftmost quarter.
  Bitmap colors(20, 10, {255, 0, 0, 255}), alphas(20, 10, {255, 255, 255, 255});
  for (int y = 0; y < 10; ++y) {
    // Black with full alpha still hides the colour, so the mask is read from the colour channels
    // and not from the alpha channel.
    for (int x = 0; x < 5; ++x) alphas.At(x, y) = {0, 0, 0, 255};
    for (int x = 10; x < 20; ++x) colors.At(x, y) = {0, 0, 255, 255};
  }
  const Ref<Texture> color = Texture::Create(std::move(colors));
  const Ref<Texture> alpha = Texture::Create(std::move(alphas));
  const Ref<Sprite> sprite = Sprite::Create(*color, {0, 0, 20, 10}, {0.5f, 0.5f}, 1);

  Canvas* canvas = AddCanvas();
  KUISpriteRenderer renderer("preview");
  renderer.GetTransform()->SetParent(canvas->GetTransform(), false);
  renderer.SetMaterial(KSharedMaterial::textureSpriteMaterial());
  renderer.SetTexture(color.Get(), alpha.Get());
  renderer.SetSprite(sprite.Get());
  RunFrames();
  // The sprite is 20 pixels wide and spans x 150 to 170: 151 lies in the masked quarter, 157 in
  // the red half and 165 in the blue half.
  EXPECT_THAT(PixelAt(151, 120), IsColor(0, 0, 0));
  EXPECT_THAT(PixelAt(157, 120), IsColor(255, 0, 0));
  EXPECT_THAT(PixelAt(165, 120), IsColor(0, 0, 255));

  ToolColorFilter grey;
  grey.AdjustSaturation(-1);
  renderer.ApplyColorFilter(&grey);
  renderer.SetFloat("_Alpha", 0.5f);
  RunFrames();
  // Grey weighs red by 0.299 and blue by 0.114, and half alpha over black halves the result: 255 *
  // 0.299 / 2 is about 38, and 255 * 0.114 / 2 about 15.
  EXPECT_THAT(PixelAt(157, 120), IsColor(38, 38, 38));
  EXPECT_THAT(PixelAt(165, 120), IsColor(15, 15, 15));
  renderer.Dispose();
}

// Copies the values, so a result kept by a test does not change with the filter.
std::vector<float> Rows(const ToolColorFilter& filter) { return *filter.GetMatrix(); }

TEST(ColorFilter, AdjustmentsComposeInCallOrder) {
  ToolColorFilter grey;
  grey.AdjustSaturation(-1);
  // Without saturation each colour row holds the same brightness weights; the fifth column is the
  // offset.
  const float luma[] = {0.299f, 0.587f, 0.114f, 0, 0};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) EXPECT_NEAR(Rows(grey)[row * 5 + column], luma[column], 1e-6f);
  }
  const std::vector<float> rows = Rows(grey);
  // The last row is alpha, which saturation must leave alone.
  EXPECT_THAT(std::vector(rows.begin() + 15, rows.end()), ElementsAreArray({0, 0, 0, 1, 0}));

  ToolColorFilter bright;
  bright.AdjustBrightness(0.2f);
  bright.AdjustBrightness(0.2f);
  EXPECT_NEAR(bright.GetOffset().x, 0.4f, 1e-6f);
  EXPECT_NEAR(bright.GetOffset().z, 0.4f, 1e-6f);
  EXPECT_EQ(bright.GetOffset().w, 0);

  // Brightness first, then grey: the offset is greyed too.
  bright.AdjustSaturation(-1);
  // The weights add up to 1, so an equal offset of 0.4 on all three channels is still 0.4 once
  // greyed.
  EXPECT_NEAR(bright.GetOffset().x, 0.4f, 1e-6f);
  // The shader matrix is indexed by column first: [1][0] is the green weight in the red row. The
  // other way round it would be 0.299.
  EXPECT_NEAR(bright.GetShaderMatrix()[1][0], 0.587f, 1e-6f);

  ToolColorFilter same;
  same.AdjustContrast(0);
  EXPECT_THAT(Rows(same), ElementsAreArray(ToolColorFilter::IDENTITY));
  same.AdjustHue(0);
  for (int i = 0; i < ToolColorFilter::kSize; ++i)
    EXPECT_NEAR(Rows(same)[i], ToolColorFilter::IDENTITY[i], 1e-6f);

  ToolColorFilter forward, back;
  forward.AdjustHue(1);
  back.AdjustHue(-1);
  // The two ends of the hue range meet at the same rotation.
  for (int i = 0; i < ToolColorFilter::kSize; ++i) EXPECT_NEAR(Rows(forward)[i], Rows(back)[i], 1e-5f);

  same.SetValues(grey);
  EXPECT_EQ(Rows(same), Rows(grey));
  EXPECT_EQ(same.GetShaderMatrix(), grey.GetShaderMatrix());
  same.Reset();
  EXPECT_THAT(Rows(same), ElementsAreArray(ToolColorFilter::IDENTITY));
}

TEST(ColorFilter, SharesItsArrayAndRefusesOtherLengths) {
  auto values = std::make_shared<std::vector<float>>(ToolColorFilter::IDENTITY.begin(),
                                                     ToolColorFilter::IDENTITY.end());
  (*values)[4] = 0.5f;
  ToolColorFilter filter(values);
  // The filter keeps the caller's array and not a copy. Index 4 is the red row's offset, so 0.5 +
  // 0.25 shows up in the array as 0.75.
  EXPECT_EQ(filter.GetMatrix(), values);
  EXPECT_EQ(filter.GetOffset().x, 0.5f);
  filter.AdjustBrightness(0.25f);
  EXPECT_EQ((*values)[4], 0.75f) << "the array itself changes";

  EXPECT_THROW(ToolColorFilter(std::make_shared<std::vector<float>>(19)), Error);
  EXPECT_THROW(filter.ConcatValues(std::vector<float>(21)), Error);
  // StoreMatrix accepts an array of the wrong length without complaint; the error comes with the
  // next adjustment or reset.
  filter.StoreMatrix(std::make_shared<std::vector<float>>(3));
  EXPECT_THROW(filter.AdjustHue(1), Error);
  EXPECT_THROW(filter.Reset(), Error);
}

}  // namespace
}  // namespace lantern
