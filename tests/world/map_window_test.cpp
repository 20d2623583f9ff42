/*
 * Checks how KMap lays a fixed window of 256-pixel tiles over a larger map. SetPosition centres
 * the window on the camera and gives each cell the path of the map tile beneath it, or an empty
 * path where the map has none. The tests read those paths back, so no texture is needed.
 */
#include <gtest/gtest.h>

#include "engine/scene/holon.h"
#include "support/engine_test.h"
#include "world/map/map.h"

namespace lantern {
namespace {

class MapWindowTest : public EngineTest {
 protected:
  // Without a loader the cells only take their paths.
  std::shared_ptr<KMap> Map(int mapWidth, int mapHeight, int viewWidth = 1280, int viewHeight = 720) {
    auto map = std::make_shared<KMap>(viewWidth, viewHeight);
    map->Init(1, "Forest", mapWidth, mapHeight);
    return map;
  }

  // Cuts the folder off, leaving "row_column.kmap"; an empty path stays empty and means that the
  // cell shows nothing.
  static std::string PathOf(const KMap& map, int column, int row) {
    const std::string& path = map.GetTile(column, row)->GetTexturePath();
    const std::string folder = "res/android/resources/map/tiles/forest/";
    return path.empty() ? "" : path.substr(folder.size());
  }
};

TEST_F(MapWindowTest, TheWindowCoversTheCameraAndHidesWhatLiesOffTheMap) {
  const auto map = Map(2000, 1500);
  ASSERT_EQ(map->GetColumnCount(), 7);
  ASSERT_EQ(map->GetRowCount(), 5);
  map->SetPosition({640, 360});
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(PathOf(*map, i, 0), "") << i;
    // The remainder keeps the index within the five rows while the loop runs over seven columns.
    EXPECT_EQ(PathOf(*map, 0, i % 5), "") << i;
  }
  EXPECT_EQ(PathOf(*map, 1, 1), "0_0.kmap");
  // Window column 0 and row 0 lie one tile off the map, so cell (6, 4) holds map column 5, row 3.
  EXPECT_EQ(PathOf(*map, 6, 4), "3_5.kmap");
  const Holon* quad = map->GetTile(1, 1)->GetQuad();
  EXPECT_EQ(quad->GetTransform()->GetParent()->GetLocalPosition(), Vector3(-256, 256, 0));
  EXPECT_EQ(quad->GetTransform()->GetPosition(), Vector3(128, -128, 0));

  map->SetPosition({1900, 1400});
  EXPECT_EQ(PathOf(*map, 0, 0), "2_3.kmap");
  EXPECT_EQ(PathOf(*map, 4, 3), "5_7.kmap");
  EXPECT_EQ(PathOf(*map, 5, 3), "") << "2000 pixels end in column 7";
  EXPECT_EQ(PathOf(*map, 4, 4), "") << "1500 pixels end in row 5";
  map->Dispose();
  // A second Dispose and a later SetPosition must do no harm, and the counts stay readable.
  map->Dispose();
  EXPECT_EQ(map->GetColumnCount(), 7);
  map->SetPosition({0, 0});
}

TEST_F(MapWindowTest, TheLastColumnIsTheOneThatTheWidthReaches) {
  // 2048 pixels fill exactly eight columns, 0 to 7; one pixel more needs column 8.
  for (const auto& [width, last] : {std::pair{2048, 7}, {2049, 8}}) {
    const auto map = Map(width, 256);
    map->SetPosition({static_cast<float>(width), 128});
    int lastShown = -1;
    for (int i = 0; i < map->GetColumnCount(); ++i) {
      const std::string path = PathOf(*map, i, 2);
      // The map has the single row 0, so the column starts after "0_", and stoi stops at the dot.
      if (!path.empty()) lastShown = std::stoi(path.substr(2));
    }
    EXPECT_EQ(lastShown, last) << width;
    map->Dispose();
  }
}

TEST_F(MapWindowTest, ATallScreenGetsEveryRowOfItsWindow) {
  const auto map = Map(4000, 4000, 720, 1280);
  ASSERT_EQ(map->GetColumnCount(), 5);
  ASSERT_EQ(map->GetRowCount(), 7);
  map->SetPosition({2000, 2000});
  for (int j = 0; j < 7; ++j) {
    for (int i = 0; i < 5; ++i) EXPECT_NE(PathOf(*map, i, j), "") << i << ", " << j;
  }
  map->Dispose();
}

}  // namespace
}  // namespace lantern
