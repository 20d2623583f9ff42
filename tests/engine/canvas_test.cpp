/*
 * Draws small UI scenes and checks both the picture and what a click would reach. Look runs
 * frames, captures the screen and turns a grid of cells into letters, so a whole layout fits in
 * one expected string; HitAt names the topmost element under a point. Rectangles given to the Add
 * helpers count from the parent's lower left corner, while the strings start with the top row.
 * Many tests go on changing the scene they built, so their steps depend on their order.
 */
#include "engine/render/graphics.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "support/pixel_test.h"
#include "support/ui_scene.h"

namespace lantern {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class CanvasTest : public PixelTest {
 protected:
  // A letter for each cell of a square at the screen's corner, rows from the top: the colour's, or '.' for
  // black.
  std::string Look(int cells, int cellSize) {
    RunFrames();
    const Bitmap picture = Capture();
    std::string letters;
    for (int y = cells - 1; y >= 0; --y) {
      for (int x = 0; x < cells; ++x) {
        // Samples the middle of a cell, away from its edges: cell 2 of size 10 is read at 25.
        const Vector2 at = (Vector2(x, y) + 0.5f) * static_cast<float>(cellSize);
        const Color32 pixel = picture.At(Saturate(at.x), Saturate(at.y));
        // Red counts 1, green 2 and blue 4, and the sum picks the letter: red with green gives 3,
        // which is Y. With the cut at 127 this tells pure colours apart but not shades.
        letters += ".RGYBMCW"[(pixel.r > 127) | (pixel.g > 127) << 1 | (pixel.b > 127) << 2];
      }
      if (y > 0) letters += ' ';
    }
    return letters;
  }

  static std::string HitAt(Vector2 point) {
    const Holon* hit = RaycastTopmost(point);
    return hit ? hit->GetName() : "";
  }

  // 40 by 40 with a red border of 10, and a middle that is green on the left and blue on the right.
  static Ref<Sprite> FrameSprite() {
    Bitmap bitmap(40, 40, Color32::From(kRed));
    for (int y = 10; y < 30; ++y) {
      for (int x = 10; x < 30; ++x) bitmap.At(x, y) = Color32::From(x < 20 ? kGreen : kBlue);
    }
    return Sprite::Create(*Texture::Create(bitmap), {0, 0, 40, 40}, {}, 100, {10, 10, 10, 10});
  }

  Canvas* canvas = AddCanvas();
};

TEST_F(CanvasTest, SlicedImagesStretchTheMiddleAndTiledOnesRepeatIt) {
  Image* image = AddImage(canvas, {0, 0, 60, 60});
  image->SetSprite(FrameSprite().Get());
  image->SetType(Image::Type::Sliced);
  // The borders keep their 10 pixels, so the middle's 20 texels are stretched over 40 pixels: two
  // cells of green, then two of blue. Tiled below, the middle keeps its size and fits in twice.
  EXPECT_EQ(Look(6, 10), "RRRRRR RGGBBR RGGBBR RGGBBR RGGBBR RRRRRR");
  EXPECT_EQ(image->GetPreferredWidth(), 20);
  image->SetType(Image::Type::Tiled);
  EXPECT_EQ(Look(6, 10), "RRRRRR RGBGBR RGBGBR RGBGBR RGBGBR RRRRRR");
  image->SetFillCenter(false);
  EXPECT_EQ(Look(6, 10), "RRRRRR R....R R....R R....R R....R RRRRRR");

  // Tiles of 20 pixels would number about fifty million along one axis here, so the mesh has to be
  // bounded instead of growing with the size.
  image->GetRectTransform()->SetSizeDelta({1e9f, 1e9f});
  image->SetFillCenter(true);
  RunFrames();
  EXPECT_LT(image->GetCanvasRenderer()->Vertices().size(), 100000u);
}

TEST_F(CanvasTest, PreservedAspectShrinksTowardsThePivot) {
  Image* image = AddImage(canvas, {0, 0, 60, 40});
  image->SetSprite(FrameSprite().Get());
  image->SetPreserveAspect(true);
  // The square sprite is limited by the height of 40, which leaves 20 of the 60 pixels of width,
  // 10 on either side of the centred pivot.
  EXPECT_EQ(Look(6, 10), "...... ...... .RRRR. .RGBR. .RGBR. .RRRR.");
}

TEST_F(CanvasTest, FillsStartAtTheirOriginAndRunTheirWay) {
  using enum Image::FillMethod;
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    const char* picture;
  };
  // In the first Radial90 case the sweep starts upright from the lower left corner and covers 0.3
  // * 90 = 27 degrees. The middle of the upper left cell lies 18 degrees from upright and is
  // filled; the cells on the diagonal, at 45, are not. Run the other way, it starts along the
  // bottom and fills the lower right cell.
  const Case cases[] = {{Horizontal, 0, true, 0.5f, "W. W."},  {Horizontal, 1, true, 0.5f, ".W .W"},
                        {Vertical, 0, true, 0.5f, ".. WW"},    {Vertical, 1, true, 0.5f, "WW .."},
                        {Radial90, 0, true, 0.3f, "W. .."},    {Radial90, 0, false, 0.3f, ".. .W"},
                        {Radial90, 1, true, 0.3f, ".W .."},    {Radial90, 2, true, 0.3f, ".. .W"},
                        {Radial90, 3, true, 0.3f, ".. W."},    {Radial180, 0, true, 0.5f, "W. W."},
                        {Radial180, 1, true, 0.5f, "WW .."},   {Radial180, 2, true, 0.5f, ".W .W"},
                        {Radial180, 3, false, 0.5f, "WW .."},  {Radial360, 0, true, 0.25f, ".. W."},
                        {Radial360, 1, true, 0.25f, ".. .W"},  {Radial360, 2, true, 0.75f, ".W WW"},
                        {Radial360, 3, false, 0.25f, ".. W."}, {Radial360, 0, true, 0, ".. .."}};
  Image* image = AddImage(canvas, {0, 0, 100, 100});
  image->SetType(Image::Type::Filled);
  for (const Case& each : cases) {
    image->SetFillMethod(each.method);
    image->SetFillOrigin(each.origin);
    image->SetFillClockwise(each.clockwise);
    image->SetFillAmount(each.amount);
    EXPECT_EQ(Look(2, 50), each.picture) << "case " << &each - cases;
  }
}

TEST_F(CanvasTest, StencilMasksNestAndClipClicksToo) {
  Image* outer = AddImage(canvas, {0, 0, 30, 30}, kRed, "outer");
  Image* inner = AddImage(outer, {10, 10, 30, 30}, kGreen, "inner");
  // On the screen outer covers 0 to 30 and inner 10 to 40 on both axes, and content 0 to 40 across
  // and 20 to 40 up, so content sticks out of both masks.
  Image* content = AddImage(inner, {-10, 10, 40, 20}, kBlue, "content");
  AddImage(canvas, {30, 0, 10, 10});
  outer->GetHolon()->AddComponent<Mask>();
  Mask* innerMask = inner->GetHolon()->AddComponent<Mask>();
  EXPECT_EQ(Look(4, 10), ".... RBB. RGG. RRRW");
  // Content's rectangle holds all three points. At (5, 25) inner cuts it off and the click falls
  // to outer; (35, 35) is outside outer, so nothing is hit and no name is added.
  EXPECT_EQ(HitAt({15, 25}) + HitAt({5, 25}) + HitAt({35, 35}), "contentouter");

  // The hidden graphic still acts as a mask: its green goes, but the blue stays clipped.
  innerMask->SetShowMaskGraphic(false);
  EXPECT_EQ(Look(4, 10), ".... RBB. RRR. RRRW");
  innerMask->SetEnabled(false);
  EXPECT_EQ(Look(4, 10), ".... BBB. RGG. RRRW");
  content->SetMaskable(false);
  EXPECT_EQ(Look(4, 10), "BBBB BBBB RGG. RRRW");
}

TEST_F(CanvasTest, RectangleMasksIntersectAndCullUntilTheGraphicReturns) {
  RectMask2D* outer = AddElement<RectMask2D>(canvas, {0, 0, 30, 30});
  RectMask2D* inner = AddElement<RectMask2D>(outer, {10, 10, 30, 30});
  Image* image = AddImage(inner, {-10, -10, 40, 40}, kRed);
  std::vector<bool> culls;
  image->GetOnCullStateChanged()->AddListener([&](bool culled) { culls.push_back(culled); });
  // The masks overlap from 10 to 30 on both axes, which leaves the middle cells of an image
  // covering 0 to 40.
  EXPECT_EQ(Look(4, 10), ".... .RR. .RR. ....");

  const Vector2 home = image->GetRectTransform()->GetAnchoredPosition();
  image->GetRectTransform()->SetAnchoredPosition({200, 0});
  // The colour changes while the image is culled, so its return has to show the new colour and not
  // what was last drawn.
  image->SetColor(kGreen);
  RunFrames();
  image->GetRectTransform()->SetAnchoredPosition(home);
  EXPECT_EQ(Look(4, 10), ".... .GG. .GG. ....");
  EXPECT_THAT(culls, testing::ElementsAre(true, false));

  inner->SetEnabled(false);
  EXPECT_EQ(Look(4, 10), ".... GGG. GGG. GGG.");
  // A canvas that overrides its sorting takes the image out of the remaining mask, for clicks as
  // well as for drawing.
  image->GetHolon()->AddComponent<Canvas>()->SetOverrideSorting(true);
  EXPECT_EQ(Look(4, 10), "GGGG GGGG GGGG GGGG");
  EXPECT_EQ(HitAt({35, 35}), "Image");
}

TEST_F(CanvasTest, GroupsMultiplyAlphaAndPassTheirFlagsDown) {
  CanvasGroup* outer = AddElement<CanvasGroup>(canvas, {0, 0, 50, 50});
  CanvasGroup* inner = AddElement<CanvasGroup>(outer, {0, 0, 50, 50});
  const Transform& element = *AddImage(inner, {0, 0, 50, 50})->GetTransform();
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  outer->SetBlocksRaycasts(false);
  outer->SetInteractable(false);
  RunFrames();
  // White at 0.5 * 0.5 = 0.25 over black gives 255 / 4, rounded to 64.
  EXPECT_THAT(PixelAt(25, 25), IsColor(64, 64, 64));
  EXPECT_EQ(HitAt({25, 25}), "");
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(element));

  inner->SetIgnoreParentGroups(true);
  EXPECT_EQ(HitAt({25, 25}), "Image");
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(element));
}

TEST_F(CanvasTest, DrawingAndHitsFollowSiblingsThenSortingOrder) {
  Image* red = AddImage(canvas, {0, 0, 10, 10}, kRed, "R");
  Image* green = AddImage(canvas, {0, 0, 10, 10}, kGreen, "G");
  const auto top = [&] { return Look(1, 10) + HitAt({5, 5}); };
  EXPECT_EQ(top(), "GG");
  green->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(top(), "RR");

  Canvas* nested = green->GetHolon()->AddComponent<Canvas>();
  nested->SetSortingOrder(1);
  // The sorting order has no effect until the nested canvas overrides its parent's sorting.
  EXPECT_EQ(top(), "RR");
  nested->SetOverrideSorting(true);
  EXPECT_EQ(top(), "GG");
  nested->SetEnabled(false);
  EXPECT_EQ(top(), "RR");
  DestroyNow(nested);
  DestroyNow(red->GetHolon());
  EXPECT_EQ(top(), "GG");
}

TEST_F(CanvasTest, CamerasSeeCameraAndWorldCanvases) {
  Camera* camera = Camera::CreateMain();
  // The camera stands far from the origin, so the canvas is seen only if it is placed in front of
  // it.
  camera->GetTransform()->SetPosition({1000, 0, 0});
  camera->SetOrthographicSize(60);
  Image* image = AddImage(canvas, {0, 0, 10, 10}, kRed, "R");
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  EXPECT_EQ(Look(2, 10) + HitAt({5, 5}) + HitAt({15, 15}), ".. R.R");

  canvas->SetRenderMode(RenderMode::WorldSpace);
  EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), Vector2(100, 100));
  // The view reaches 60 down from the camera, so an image 10 units high with its middle at -55
  // rests on the lower edge. Its size now counts in world units, and 10 of them span two cells
  // where 10 pixels spanned one.
  image->GetTransform()->SetPosition({925, -55, 0});
  EXPECT_EQ(Look(3, 10) + HitAt({15, 15}) + HitAt({25, 25}), "... RR. RR.R");
}

TEST_F(CanvasTest, ACloneWithACanvasKeepsItsRectangleWhenItIsGivenAParentLater) {
  Canvas* original = AddElement<Canvas>(canvas, {10, 10, 30, 20});
  Holon* clone = Instantiate(*original->GetHolon());
  clone->GetTransform()->SetParent(canvas->GetTransform());
  EXPECT_EQ(clone->GetRectTransform()->GetWorldCorners(), original->GetRectTransform()->GetWorldCorners());
}

TEST_F(CanvasTest, PixelPerfectMeshesSnapAgainAfterAMove) {
  canvas->SetPixelPerfect(true);
  Image* image = AddImage(canvas, {0, 0, 10, 10});
  RunFrames();
  // Puts the left edge at 5.25 - 5 = 0.25, which has to snap to 0. Nothing but the position
  // changes, so vertices kept from the first frame would be a quarter of a pixel off.
  image->GetRectTransform()->SetAnchoredPosition({5.25f, 5});
  RunFrames();
  EXPECT_EQ(image->GetTransform()->TransformPoint(image->GetCanvasRenderer()->Vertices()[0].position).x, 0);
}

TEST_F(CanvasTest, TheAlphaHitTestLooksAtTheDrawnTexel) {
  Bitmap bitmap(8, 8);
  for (int y = 0; y < 8; ++y) std::fill_n(&bitmap.At(0, y), 4, Color32::White());
  Image* image = AddImage(canvas, {0, 0, 80, 80});
  image->SetSprite(Sprite::Create(*Texture::Create(bitmap), {0, 0, 8, 8}).Get());
  RunFrames();
  // A texel is 10 pixels wide on the screen, so 70 falls in column 7, in the half left unfilled,
  // and 10 in column 1. Before the threshold is set the whole rectangle counts.
  EXPECT_EQ(HitAt({70, 40}), "Image");
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  EXPECT_EQ(HitAt({70, 40}), "");
  EXPECT_EQ(HitAt({10, 40}), "Image");
}

TEST_F(CanvasTest, ImagesOfOneAtlasAndLabelsShareADrawCall) {
  const Ref<Sprite> sprite = FrameSprite();
  for (int i = 0; i < 20; ++i) {
    // Slots are 40 wide but 15 apart, so they overlap, and sprites and labels have to be drawn in
    // turn without a change of state between them.
    Image* slot = AddImage(canvas, {static_cast<float>(i) * 15, 0, 40, 40});
    slot->SetSprite(sprite.Get());
    AddLabel(slot, {0, 0, 40, 40}, std::to_string(i), 10 + i);
  }
  RunFrames();
  EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
}

}  // namespace
}  // namespace lantern
