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

TEST_F(TextureSpriteTest, DamagedIndexesGiveSpritesInsideTheTextureOrNone) {
  const std::string whole = "a;0;0;4;4;0.5;0.25\r\nb;2040;0;50;8;0;0\r\nc;10.5;2;3.25;6;1;1\r\n";
  std::vector<std::string> indexes = {"n;nan;nan;nan;nan;nan;nan\r\n",
                                      "i;inf;-inf;inf;inf;inf;-inf\r\n",
                                      "h;1e39;-1e39;1e39;1e39;0;0\r\n",
                                      "m;-5;-5;-4;-4;0;0\r\n",
                                      "z;0;0;0;0;0;0\r\n",
                                      "f;2100;8;1;1;0;0\r\n",
                                      ";;;;;;\r\n",
                                      "\r\n\r\n\r\n",
                                      std::string(5000, ';') + "\r\n"};
  for (size_t at = 0; at < whole.size(); ++at) {
    indexes.push_back(whole.substr(0, at));
    for (const char replacement : std::string_view("-;.e9\r\n\0")) {
      std::string changed = whole;
      changed[at] = replacement;
      indexes.push_back(changed);
    }
  }
  int checked = 0;
  for (const std::string& index : indexes) {
    info->Destory();
    const auto sheet = LoadSheet({{"walk_txt.txt", index}});
    for (int i = 0; sheet && i < 8; ++i) {
      const Sprite* sprite = sheet->GetSprite(i);
      if (!sprite) continue;
      ++checked;
      const Rect rect = sprite->GetRect();
      EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                  rect.x + rect.width <= 2100 && rect.y + rect.height <= 8)
          << index << " gives " << rect.x << " " << rect.y << " " << rect.width << " " << rect.height;
    }
    TakeLoggedErrors();
  }
  EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace lantern
