#include "core/tarn_utils.h"

#include <gmock/gmock.h>

#include "core/pools.h"
#include "core/reflection_helper.h"
#include "core/tarn_extension.h"
#include "engine/reflect/codec.h"
#include "engine/scene/nav_mesh.h"
#include "script/byte_buffer.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using testing::ElementsAre;
using TarnTest = EngineTest;

TEST_F(TarnTest, PositionsTravelAsHundredthsWithTheHeightLast) {
  EXPECT_EQ(TarnUtils::FormatPos({1.5f, 2, 3.257f}, ","), "150,325,200");
  EXPECT_EQ(TarnUtils::GetPosFromStr("150,325,200", ','), Vector3(1.5f, 2, 3.25f));
  EXPECT_EQ(TarnUtils::GetPosFromCMStr(150, 325, 200), Vector3(1.5f, 2, 3.25f));
  EXPECT_EQ(TarnUtils::GetPosFromStr("100,0,0,9", ','), Vector3(1, 0, 0));
  EXPECT_THROW(TarnUtils::GetPosFromStr("1,2", ','), Error);
  EXPECT_THAT(TakeErrors(),
              ElementsAre("GetPosFromStr error posStr = 100,0,0,9", "GetPosFromStr error posStr = 1,2"));

  EXPECT_THAT(TarnUtils::StringToIntArray("1;-2", ';'), ElementsAre(1, -2));
  EXPECT_THAT(TarnUtils::StringToFloatArray("", ';'), ElementsAre());
  EXPECT_THROW(TarnUtils::StringToDoubleArray("1;;2", ';'), Error);
}

TEST_F(TarnTest, AFaceSurvivesTheRoundTripToWithinOneStep) {
  EXPECT_EQ(TarnUtils::GetEulerAngles(0).y, 450);
  EXPECT_EQ(TarnUtils::GetFaceFromEulerAngles({0, 90, 0}), 255);
  for (int face = 2; face < 254; ++face) {
    EXPECT_NEAR(TarnUtils::GetFaceFromRotation(TarnUtils::GetRotationFromFace(face)), face, 1);
  }
}

TEST_F(TarnTest, PlacesObjectsOnTheGroundAndFlagsThoseOffIt) {
  NavMesh::SetTriangles({{Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(0, 0, 10)}});
  Transform& npc = *Holon::Create("npc")->GetTransform();
  const auto place = [&](Vector3 position) {
    npc.SetPosition(position);
    return TarnUtils::CheckOnNavMesh(npc, true);
  };

  EXPECT_FALSE(place({0, 101, 0}));
  EXPECT_FALSE(place({-200, 0, 0}));
  EXPECT_EQ(npc.GetName(), "npc_IsOutNav");
  EXPECT_TRUE(place({2, 50, 3}));
  EXPECT_EQ(npc.GetPosition(), Vector3(2, 0, 3));
  EXPECT_EQ(npc.GetName(), "npc");
  EXPECT_TRUE(place({10, 0, 10}));
  EXPECT_EQ(npc.GetPosition(), Vector3(5, 0, 5));
}

TEST_F(TarnTest, CleanedChildrenHideAtOnceAndGoWithTheFrame) {
  Holon& root = *Holon::Create("root");
  const Handle<Holon> first = Holon::Create("a", root.GetTransform());
  Holon* deep = Holon::Create("b", first->GetTransform());
  Holon::Create("b", root.GetTransform());
  EXPECT_EQ(TarnUtils::FindHolon(root, "b"), deep);

  TarnExtension::CleanChildren(*root.GetTransform());
  std::vector<std::string> names;
  TarnUtils::walk(root, [&](Holon& holon) { names.push_back(holon.GetName()); });
  EXPECT_THAT(names, ElementsAre("root", "a_WaitDestory", "b", "b_WaitDestory"));
  EXPECT_FALSE(first->IsActive());
  RunFrames();
  EXPECT_EQ(root.GetTransform()->GetChildCount(), 0);
}

TEST(ListPool, LendsTheSameListAgainEmptied) {
  auto list = ListPool<int>::Get();
  list->push_back(1);
  const std::vector<int>* address = list.get();
  ListPool<int>::Release(std::move(list));
  list = ListPool<int>::Get();
  EXPECT_EQ(list.get(), address);
  EXPECT_TRUE(list->empty());
}

TEST(ReflectionHelper, CreatesOnlyWhatItsArgumentsFit) {
  const Value text[] = {Pack("abc")};
  const Value number[] = {Pack(1)};
  const Value made = ReflectionHelper::CreateInstance("ByteBuffer", text);
  EXPECT_EQ(Unpack<ByteBuffer>(made).Get(), "abc");
  EXPECT_THROW(ReflectionHelper::CreateInstance("ByteBuffer", number), Error);
  EXPECT_TRUE(ReflectionHelper::CreateInstance("NoSuchClass").IsNil());
}

}  // namespace
}  // namespace lantern
