#include <gmock/gmock.h>

#include "support/engine_test.h"
#include "world/scene/scene.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

using testing::ElementsAreArray;

// Units leave the scene in each order, by disposal, by removal or by taking another id; the rest keep the
// order in which they were added, which clearing the scene shows: each unit's pending action callback fires
// as it is disposed.
class SceneUnits : public EngineTest {};

TEST_F(SceneUnits, UnitsThatLeaveInAnyOrderKeepTheRestInOrder) {
  const std::vector<std::vector<int>> orders = {
      {1, 2, 3, 4, 5}, {8, 7, 6, 5, 4}, {2, 4, 6, 8}, {5, 1, 8, 3}, {3, 6, 4, 7, 2, 5, 1}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    const auto scene = std::make_shared<KScene>();
    std::vector<int> disposed;
    for (int id = 1; id <= 8; ++id) {
      scene->CreateUnit(id)->PlayAction(1, false, false, [&disposed, id](int) { disposed.push_back(id); });
    }
    std::vector<int> staying = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const int leaving : order) {
      const std::shared_ptr<KUnit> unit = scene->GetUnit(leaving);
      if (leaving % 3 == 0) {
        scene->RemoveUnit(leaving);
      } else if (leaving % 3 == 1) {
        unit->Dispose();
      } else {
        // It goes to the end under its new id.
        unit->SetId(leaving + 100);
        staying.push_back(leaving + 100);
      }
      std::erase(staying, leaving);
      EXPECT_EQ(scene->GetUnit(leaving), nullptr);
      EXPECT_EQ(scene->GetTotalUnits(), std::ssize(staying));
      for (const int id : staying) EXPECT_NE(scene->GetUnit(id), nullptr) << id;
    }
    scene->CreateUnit(50)->PlayAction(1, false, false, [&disposed](int) { disposed.push_back(50); });
    staying.push_back(50);
    disposed.clear();
    scene->Clear();
    std::vector<int> stayingByOldId;
    for (const int id : staying) stayingByOldId.push_back(id > 100 ? id - 100 : id);
    EXPECT_THAT(disposed, ElementsAreArray(stayingByOldId));
    EXPECT_EQ(scene->GetTotalUnits(), 0);
    scene->Dispose();
  }
}

}  // namespace
}  // namespace lantern
