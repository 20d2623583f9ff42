/*
 * Checks how written rectangles are gathered into a short list of areas. The expectations weigh
 * two costs against each other: the number of areas and the texels they cover beyond what was
 * written.
 */
#include "engine/render/dirty_areas.h"

#include <gmock/gmock.h>

namespace lantern {
namespace {

using Area = DirtyAreas::Area;
using testing::ElementsAre;

std::vector<Area> TakeAfter(std::initializer_list<Area> written) {
  DirtyAreas dirty;
  for (const Area& area : written) dirty.Add(area);
  std::vector<Area> taken = dirty.Take();
  EXPECT_TRUE(dirty.IsEmpty());
  return taken;
}

bool Covers(const std::vector<Area>& areas, int x, int y) {
  return std::ranges::any_of(areas, [&](const Area& area) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
  });
}

// The three glyphs end at x = 11, 21 and 33, so their union runs from 1 to 33, a width of 32, and
// is as high as the tallest, 14. An area inside another adds nothing, nor does one with a width of
// 0.
TEST(DirtyAreasTest, NeighboursMergeAndDistantAreasStayApart) {
  // Glyphs of a row, one after the other with a gap between them.
  EXPECT_THAT(TakeAfter({{1, 1, 10, 12}, {12, 1, 9, 14}, {22, 1, 11, 12}}), ElementsAre(Area{1, 1, 32, 14}));
  // At opposite corners of a large atlas.
  EXPECT_THAT(TakeAfter({{1, 1, 10, 10}, {4000, 4000, 10, 10}}),
              ElementsAre(Area{1, 1, 10, 10}, Area{4000, 4000, 10, 10}));
  EXPECT_THAT(TakeAfter({{0, 0, 100, 100}, {10, 10, 5, 5}, {20, 20, 0, 7}}),
              ElementsAre(Area{0, 0, 100, 100}));
  EXPECT_THAT(TakeAfter({}), ElementsAre());
}

TEST(DirtyAreasTest, ScatteredWritesStayFewAndCoveredAndNeverCostMoreThanTheirBounds) {
  DirtyAreas dirty;
  std::vector<Area> written;
  for (int i = 0; i < 500; ++i) {
    written.push_back({i * 37 % 4000, i * 91 % 4000, 1 + i % 30, 1 + i % 20});
    dirty.Add(written.back());
  }
  const std::vector<Area> taken = dirty.Take();
  EXPECT_LE(taken.size(), 32u);
  size_t texels = 0;
  for (const Area& area : taken) texels += area.Texels();
  // Positions stay below 4000 and sizes reach 30 by 20, so the bounds fit in 4030 by 4020.
  // Overlapping results would count twice in this sum.
  EXPECT_LE(texels, size_t{4030} * 4020);
  for (const Area& area : written) {
    EXPECT_TRUE(Covers(taken, area.x, area.y) &&
                Covers(taken, area.x + area.width - 1, area.y + area.height - 1));
  }
}

}  // namespace
}  // namespace lantern
