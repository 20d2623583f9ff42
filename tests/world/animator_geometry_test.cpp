#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/scene/holon.h"
#include "support/pixel_test.h"
#include "world/animation/animator.h"
#include "world/animation/k_sprite_renderer.h"

namespace lantern {
namespace {

class AnimatorGeometryTest : public PixelTest {};

// Icons and previews sit under objects whose z scale is 0, which a full inverse cannot undo.
TEST_F(AnimatorGeometryTest, HitTestsWorkUnderAFlatParentAndFollowMirroring) {
  const Ref<Texture> texture = SolidTexture({255, 0, 0, 255}, 20, 10);
  const Ref<Sprite> sprite = Sprite::Create(*texture, {0, 0, 20, 10}, {0.25f, 0}, 1);
  const auto animator = KAnimator::Create("part", nullptr);
  animator->GetRenderer()->SetSprite(sprite.Get());
  EXPECT_EQ(animator->GetRect(), (Rect{-5, 0, 20, 10}));

  Holon* icon = Holon::Create("icon");
  icon->SetLayer(5);
  icon->GetTransform()->SetLocalPosition({100, 100, 0});
  icon->GetTransform()->SetLocalScale({2, 2, 0});
  animator->SetParent(icon->GetTransform());
  animator->SetPosition({10, 0});
  EXPECT_EQ(static_cast<KSpriteRenderer&>(*animator->GetRenderer()).GetHolon()->GetLayer(), 5);

  const struct {
    Vector3 world;
    bool mirrored, inside;
  } cases[] = {
      // The sprite's origin stands at world (120, 100), two world units to its pixel.
      {{111, 101, 7}, false, true},   // local (-4.5, 0.5), whatever the depth
      {{109, 101, 0}, false, false},  // local (-5.5, 0.5)
      {{110, 101, 0}, false, true},   // the minimum edge is inside
      {{150, 101, 0}, false, false},  // local x 15: the maximum edge is outside
      {{120, 99, 0}, false, false},   // below the pivot
      {{131, 101, 0}, true, false},   // mirrored: local x -5.5
      {{91, 101, 0}, true, true},     // local x 14.5
      {{90, 101, 0}, true, false},
  };
  for (const auto& [world, mirrored, inside] : cases) {
    animator->SetReverse(mirrored);
    EXPECT_EQ(animator->Intersect(world), inside)
        << world.x << ", " << world.y << (mirrored ? " mirrored" : "");
  }

  icon->GetTransform()->SetLocalScale({0, 2, 0});
  EXPECT_FALSE(animator->Intersect({100, 100, 0})) << "a collapsed object covers nothing";
  animator->Dispose();
  EXPECT_EQ(animator->GetRect(), Rect());
  EXPECT_FALSE(animator->Intersect({100, 100, 0}));
}

}  // namespace
}  // namespace lantern
