#include "assets/texture_sprite.h"

#include <gmock/gmock.h>

#include "assets/asset_info.h"
#include "core/logger.h"
#include "engine/bundle/zip_archive.h"
#include "engine/render/image_file.h"
#include "engine/render/sprite.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using testing::HasSubstr;

class TextureSpriteTest : public EngineTest {
 protected:
  std::shared_ptr<KTextureSprite> LoadSheet(std::vector<ZipEntry> entries) {
    entries.push_back({"walk_tex_rgb.png", EncodePng(Bitmap(2100, 8))});
    info->bundle = AssetBundle::LoadFromMemory("walk.ab", MakeZip(entries));
    return KAssetTextureSprite::GetTextureSprite(info->GetAsset().get(), "walk");
  }

  std::string TakeLoggedErrors() {
    TakeErrors();
    return Logger::TakeLastErrors().value_or("");
  }

  const std::shared_ptr<KAssetInfo> info = std::make_shared<KAssetInfo>(KAssetType::Bundle, "walk.ab", false);
};

TEST_F(TextureSpriteTest, EachLineKeepsItsIndexAndTheSheetGoesWithItsRecord) {
  const auto sheet = LoadSheet({{"walk_txt.txt",
                                 "a;0;0;4;4;0.5;0.25\r\n"
                                 "short;0;0\r\n"
                                 "outside;0;6;4;4;0;0\r\n"
                                 "a;2040;0;50;8;0;0\r\n"
                                 "unended;0;0;1;1;0;0"}});
  EXPECT_THAT(TakeLoggedErrors(), HasSubstr("texture sprite create"));
  EXPECT_EQ(sheet->GetSprite(0)->GetBounds(), (Rect{-2, -1, 4, 4}));
  EXPECT_EQ(sheet->GetSprite(3)->GetRect(), (Rect{2040, 0, 8, 8}));
  EXPECT_EQ(sheet->GetSprite("a"), sheet->GetSprite(3));
  for (const int index : {-1, 1, 2, 4}) EXPECT_EQ(sheet->GetSprite(index), nullptr) << index;
  EXPECT_EQ(sheet->GetAlphaTexture(), nullptr);
  EXPECT_EQ(KAssetTextureSprite::GetTextureSprite(info->GetAsset().get(), "other"), sheet);

  const Ref<Sprite> inUse = sheet->GetSprite(0);
  info->Destory();
  EXPECT_FALSE(inUse || sheet->GetTexture() || sheet->GetSprite("a"));
}

TEST_F(TextureSpriteTest, AMissingIndexLeavesASheetWithoutSprites) {
  const auto sheet = LoadSheet({});
  EXPECT_THAT(TakeLoggedErrors(), HasSubstr("walk_txt"));
  EXPECT_EQ(sheet->GetSprite(0), nullptr);
}

}  // namespace
}  // namespace lantern
