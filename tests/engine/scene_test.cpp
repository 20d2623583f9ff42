/*
 * Exercises the scene tree: component callbacks, cloning, handles, asset references, parenting,
 * placement and messages. A Probe component writes what happens to it into a journal that all
 * probes share, and the tests take the journal to see which callbacks came and in what order.
 * Errors that the engine catches are gathered through TakeErrors. Frames are run by hand, so
 * deferred work such as delayed destruction and messages happens inside RunFrames.
 */
#include <gmock/gmock.h>

#include "engine/base/asset.h"
#include "engine/math/rotation.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/messages.h"
#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Link {
  Handle<Holon> target;
};

// Writes its callbacks into a shared journal.
class Probe : public Component {
 public:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  void Note(std::string what) {
    // The entry is written before the hook runs, because the hook may throw or destroy the object
    // and the callback must be on record even then.
    journal.push_back(GetName() + " " + what);
    if (hook) hook(what);
  }

  // Static, so entries outlive their probes and a destroy callback can still be read afterwards.
  static inline std::vector<std::string> journal;
  std::function<void(const std::string&)> hook;
  Handle<Probe> friendProbe;
  std::vector<Link> links;
};

// Objects in one file are initialised from top to bottom, so Link is described before Probe, whose
// links field holds it. This happens before any test runs.
const Kind& kLinkKind = Describe<Link>("ProbeLink").Record().Field("target", &Link::target);
const Kind& kProbeKind = Describe<Probe, Component>("Probe")
                             .Field("friend", &Probe::friendProbe)
                             .Field("links", &Probe::links)
                             .Message("Note", &Probe::Note);

class Scene : public EngineTest {
 protected:
  // Hands over the entries and leaves the journal empty, so each check covers just what happened
  // since the last one.
  static std::vector<std::string> TakeJournal() { return std::exchange(Probe::journal, {}); }

  static void ExpectNear(Vector3 actual, Vector3 expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3) << "axis " << axis;
  }
};

TEST_F(Scene, CallbacksFollowTheLifeCycle) {
  Holon* parent = Holon::Create("parent");
  parent->SetActive(false);
  // A component added under an inactive parent hears nothing yet; create and enable arrive
  // together when the parent is activated.
  Holon::Create("a", parent->GetTransform())->AddComponent<Probe>();
  EXPECT_THAT(TakeJournal(), IsEmpty());

  parent->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("a create", "a enable"));
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("a start", "a frame", "a late", "a frame", "a late"));

  // Switching off and on repeats disable and enable, but create and start come once in a
  // component's life.
  parent->SetActive(false);
  parent->SetActive(true);
  // The delay of 0.2 lets two of the three 0.1-second frames reach the probe before it is disabled
  // and destroyed.
  Destroy(parent, 0.2f);
  RunFrames(3, 0.1);
  EXPECT_THAT(TakeJournal(), ElementsAre("a disable", "a enable", "a frame", "a late", "a frame", "a late",
                                         "a disable", "a destroy"));
}

TEST_F(Scene, ACallbackMayThrowOrDestroyItsOwnTree) {
  for (const std::string moment : {"create", "enable", "start", "frame", "late", "disable", "destroy"}) {
    SCOPED_TRACE(moment);
    const Handle<Holon> parent = Holon::Create("parent");
    parent->SetActive(false);
    for (const char* name : {"a", "b"}) {
      // Both siblings get the hook, so whichever hears the moment first tears down the tree that
      // the engine is still walking, and then throws through it.
      Holon::Create(name, parent->GetTransform())->AddComponent<Probe>()->hook =
          [=](const std::string& what) {
            if (what != moment) return;
            DestroyNow(parent.Get());
            throw Error("raised");
          };
    }
    parent->SetActive(true);
    RunFrames();
    // Nothing has triggered the disable and destroy moments so far, so the tree still stands for
    // them. Destroying one child sets off its hook, which destroys the parent in turn.
    if (parent) DestroyNow(parent->GetTransform()->GetChild(0)->GetHolon());
    EXPECT_FALSE(parent);
    EXPECT_THAT(TakeErrors(), testing::Contains("raised"));
    const auto journal = TakeJournal();
    // Destruction is nested inside a callback here, yet each probe must hear destroy exactly once,
    // whatever the moment was.
    EXPECT_THAT(journal, testing::Contains("a destroy").Times(1));
    EXPECT_THAT(journal, testing::Contains("b destroy").Times(1));
  }
}

TEST_F(Scene, ACloneRefersToItsOwnElementsAndOldHandlesGoNull) {
  Holon* outside = Holon::Create("outside");
  // A template sits outside the running scene: its probes get no callbacks, and Find doesn't
  // return it by name.
  const Ref<Holon> original = Holon::CreateTemplate("root");
  Holon* child = Holon::CreateRect("child", original->GetTransform());
  child->GetRectTransform()->SetAnchoredPosition({3, 4});
  Probe* probe = original->AddComponent<Probe>();
  probe->friendProbe = child->AddComponent<Probe>();
  // One link points inside the copied tree and one outside. In the clone the first must lead to
  // the cloned child, while the second keeps its target.
  probe->links = {{child}, {outside}};
  EXPECT_THAT(TakeJournal(), IsEmpty());

  const Handle<Holon> clone = Instantiate(*original);
  const Handle<Transform> clonedChild = clone->GetTransform()->Find("child");
  const Handle<Probe> clonedProbe = clone->GetComponent<Probe>();
  EXPECT_EQ(clonedChild->GetLocalPosition(), Vector3(3, 4, 0));
  EXPECT_EQ(clonedProbe->friendProbe->GetHolon(), clonedChild->GetHolon());
  EXPECT_EQ(clonedProbe->links[0].target.Get(), clonedChild->GetHolon());
  EXPECT_EQ(clonedProbe->links[1].target.Get(), outside);
  EXPECT_EQ(Holon::Find("root(Clone)/child"), clonedChild->GetHolon());
  EXPECT_EQ(Holon::Find("root"), nullptr);

  Destroy(clone.Get());
  RunFrames();
  // New objects may take over the slots of the destroyed ones. An old handle must stay null rather
  // than point at the newcomer, and using it must throw.
  for (int i = 0; i < 10; ++i) Holon::Create("takes a freed slot");
  EXPECT_FALSE(clone || clonedChild || clonedProbe);
  EXPECT_THROW(clone->GetName(), Error);
}

TEST_F(Scene, AnAssetGoesWithItsLastRefOrWhenDestroyed) {
  Ref<Asset> first = MakeAsset<Asset>();
  // A Handle watches without keeping the asset alive; the Refs do that. The asset survives the
  // loss of first and goes when second is given another.
  const Handle<Asset> watcher = first;
  Ref<Asset> second = first;
  first = nullptr;
  EXPECT_TRUE(watcher);
  second = MakeAsset<Asset>();
  EXPECT_FALSE(watcher);
  // Explicit destruction wins over a held Ref, which then tests as empty.
  DestroyNow(second.Get());
  EXPECT_FALSE(second);
}

TEST_F(Scene, ReparentingKeepsTheWorldPlacementEvenWithoutDepth) {
  Transform* parent = Holon::Create("parent")->GetTransform();
  parent->SetLocalPosition({10, 20, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  // A depth scale of zero makes the parent's matrix impossible to invert, so the new local values
  // must be found without a plain inverse.
  parent->SetLocalScale({2, 2, 0});
  Transform* child = Holon::Create("child")->GetTransform();
  child->SetLocalPosition({10, 30, 0});

  child->SetParent(parent);
  // The child lies 10 above the parent. Turning back by 90 degrees makes that (10, 0), and halving
  // for the scale gives (5, 0). The rotation of -90 is reported as 270.
  ExpectNear(child->GetLocalPosition(), {5, 0, 0});
  ExpectNear(child->GetPosition(), {10, 30, 0});
  ExpectNear(child->GetLocalScale(), {0.5f, 0.5f, 1});
  EXPECT_EQ(child->GetLocalEulerAngles(), Vector3(0, 0, 270));

  // The child already sits below this parent, so the move would close a loop; it is refused with
  // false and a logged error.
  EXPECT_FALSE(parent->SetParent(child));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cycle")));
}

// Children leave in each order, by destruction or by moving elsewhere, with the list read after each one or
// only at the end; the rest keep their order and their indices, and the list takes newcomers and moves after.
TEST_F(Scene, ChildrenThatLeaveInAnyOrderKeepTheRestInOrder) {
  // Front to back, back to front, alternate ones and mixed orders. Each number is both a child's
  // name and its first index.
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4, 5}, {7, 6, 5, 4, 3, 2}, {1, 3, 5, 7}, {6, 0, 3, 7, 1}, {2, 4, 3, 5, 1, 6, 0}};
  for (const std::vector<int>& order : orders) {
    for (const bool readEachTime : {true, false}) {
      SCOPED_TRACE(::testing::PrintToString(order) +
                   (readEachTime ? ", read each time" : ", read at the end"));
      Transform* parent = Holon::Create("parent")->GetTransform();
      Transform* elsewhere = Holon::Create("elsewhere")->GetTransform();
      std::vector<Transform*> children;
      for (int i = 0; i < 8; ++i)
        children.push_back(Holon::Create(std::to_string(i), parent)->GetTransform());
      std::vector<std::string> staying = {"0", "1", "2", "3", "4", "5", "6", "7"};
      // Compares the live list with the names expected to remain, in three ways: by iterating, by
      // index, and by asking each child for its own index.
      const auto expectStaying = [&] {
        ASSERT_EQ(parent->GetChildCount(), std::ssize(staying));
        std::vector<std::string> names;
        for (const Transform* child : parent->Children()) names.push_back(child->GetName());
        EXPECT_EQ(names, staying);
        for (int i = 0; i < std::ssize(staying); ++i) {
          EXPECT_EQ(parent->GetChild(i)->GetName(), staying[i]);
          EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
        }
      };
      for (const int leaving : order) {
        // Odd children are destroyed and even ones move to another parent, so both ways of leaving
        // mix within one order.
        if (leaving % 2) {
          DestroyNow(children[leaving]->GetHolon());
        } else {
          children[leaving]->SetParent(elsewhere);
        }
        std::erase(staying, std::to_string(leaving));
        if (readEachTime) expectStaying();
        // The count must be right at once, even in the runs that haven't read the list since the
        // child left.
        EXPECT_EQ(parent->GetChildCount(), std::ssize(staying));
      }
      expectStaying();

      Holon::Create("new", parent);
      staying.push_back("new");
      expectStaying();
      parent->GetChild(std::ssize(staying) - 1)->SetAsFirstSibling();
      // Mirrors SetAsFirstSibling on the expected names: the last one moves to the front and the
      // others shift back by one.
      std::rotate(staying.begin(), staying.end() - 1, staying.end());
      expectStaying();
      parent->GetChild(0)->SetSiblingIndex(1);
      // The orders above leave at least two children at this point, counting the new one.
      if (staying.size() > 1) std::swap(staying[0], staying[1]);
      expectStaying();
      EXPECT_EQ(parent->Find("new")->GetName(), "new");
      DestroyNow(parent->GetHolon());
      DestroyNow(elsewhere->GetHolon());
    }
  }
}

// A change marks only the transform that changed; what lies below it finds out when it is read, and only
// then.
TEST_F(Scene, APlacementChangeReachesEveryDescendantWhenItIsRead) {
  Transform* root = Holon::Create("root")->GetTransform();
  Transform* middle = Holon::Create("middle", root)->GetTransform();
  Transform* leaf = Holon::Create("leaf", middle)->GetTransform();
  Transform* aside = Holon::Create("aside", root)->GetTransform();
  Transform* elsewhere = Holon::Create("elsewhere")->GetTransform();
  leaf->SetLocalPosition({1, 0, 0});
  // Reads the position once, so the leaf has a worked-out placement that the changes below must
  // make stale.
  ExpectNear(leaf->GetPosition(), {1, 0, 0});
  const uint32_t leafVersion = leaf->GetWorldVersion();
  const uint32_t asideVersion = aside->GetWorldVersion();
  leaf->SetHasChanged(false);
  elsewhere->SetHasChanged(false);

  root->SetLocalPosition({10, 0, 0});
  middle->SetLocalScale({2, 2, 1});
  elsewhere->SetLocalPosition({5, 5, 0});
  EXPECT_TRUE(leaf->HasChanged());
  // The leaf's offset of 1 is doubled by the middle and moved by the root: 10 + 2 * 1 = 12.
  // Neither change was made on the leaf itself.
  ExpectNear(leaf->GetPosition(), {12, 0, 0});
  EXPECT_NE(leaf->GetWorldVersion(), leafVersion);
  const uint32_t movedVersion = leaf->GetWorldVersion();
  elsewhere->SetLocalPosition({6, 6, 0});
  EXPECT_EQ(leaf->GetWorldVersion(), movedVersion) << "a change outside its line leaves it as it was";
  ExpectNear(aside->GetPosition(), {10, 0, 0});
  EXPECT_NE(aside->GetWorldVersion(), asideVersion);
  EXPECT_TRUE(elsewhere->HasChanged());

  // The new parent's matrix may carry the same version number as the old one's.
  leaf->SetParent(elsewhere, false);
  // Passing false keeps the local position, so (1, 0, 0) is now measured from (6, 6, 0).
  ExpectNear(leaf->GetPosition(), {7, 6, 0});
  elsewhere->SetLocalPosition({0, 0, 0});
  ExpectNear(leaf->GetPosition(), {1, 0, 0});
}

TEST_F(Scene, EulerAnglesApplyZThenXThenY) {
  // Turning about z takes (1, 0, 0) to (0, 1, 0), and turning about x then takes it to (0, 0, 1).
  // With x first, the result would be (0, 1, 0).
  ExpectNear(RotationFromEuler({90, 0, 90}) * Vector3(1, 0, 0), {0, 0, 1});
  // Angles must come back within 0 to 360. At x = 90 the y and z turns share one axis, so many
  // pairs describe the same rotation; the expected answer puts it all in y and leaves z at 0.
  for (const Vector3& angles : {Vector3(328, 0, 45), Vector3(10, 200, 350), Vector3(90, 30, 0)}) {
    ExpectNear(EulerFromRotation(RotationFromEuler(angles)), angles);
  }
}

TEST_F(Scene, ARectangleFollowsItsAnchors) {
  Holon* parent = Holon::Create("parent");
  RectTransform* child = Holon::CreateRect("a/b", parent->GetTransform())->GetRectTransform();
  child->Stretch();
  child->SetOffsetMin({10, 0});
  // The parent gains its rectangle after the child was stretched, and the child must follow it.
  // Its left edge is inset by 10, so it is 790 wide and its centre lies 5 to the right.
  parent->AddComponent<RectTransform>()->SetSizeDelta({800, 200});
  EXPECT_EQ(child->GetRect().Size(), Vector2(790, 200));
  EXPECT_EQ(child->GetPosition(), Vector3(5, 0, 0));
  // The child's own name contains the path separator, and Find must still reach it.
  EXPECT_EQ(parent->GetTransform()->Find("a/b"), child);
}

// Each change that moves the anchor point in the parent's space, then a move of the anchored position: the
// local position is the anchor point plus that position, as if worked out anew.
TEST_F(Scene, AMoveStartsFromTheAnchorPointAsTheParentNowPlacesIt) {
  Holon* parent = Holon::Create("parent");
  RectTransform* other = Holon::CreateRect("other")->GetRectTransform();
  other->SetSizeDelta({300, 50});
  RectTransform* child = Holon::CreateRect("child", parent->GetTransform())->GetRectTransform();
  const auto expectMoveFromAnchor = [&](const char* after) {
    const auto* rectParent = dynamic_cast<const RectTransform*>(child->GetParent());
    const Rect parentRect = rectParent ? rectParent->GetRect() : Rect();
    // The anchor point lies between the two anchors in proportion to the pivot: a pivot of (1, 0)
    // takes x from the maximum anchor and y from the minimum.
    const Vector2 weights =
        child->GetAnchorMin() + (child->GetAnchorMax() - child->GetAnchorMin()) * child->GetPivot();
    const Vector2 anchor = parentRect.Min() + parentRect.Size() * weights;
    // Two moves in a row, so the second starts from the state that the first one left behind.
    for (const Vector2 position : {Vector2(7, -3), Vector2(-20, 11)}) {
      child->SetAnchoredPosition(position);
      EXPECT_EQ(Vector2(child->GetLocalPosition()), anchor + position) << after;
    }
  };
  // The changes build on one another in this order; resizing the parent, for instance, needs the
  // rectangle that the first entry gave it.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the parent took a rectangle",
       [&] {
         parent->AddComponent<RectTransform>()->SetSizeDelta({800, 200});
       }},
      {"the parent grew",
       [&] {
         parent->GetRectTransform()->SetSizeDelta({400, 600});
       }},
      {"the anchors moved",
       [&] {
         child->SetAnchorMin({0, 0.25f});
       }},
      {"the pivot moved",
       [&] {
         child->SetPivot({1, 0});
       }},
      {"another parent", [&] { child->SetParent(other, false); }},
      {"no parent", [&] { child->SetParent(nullptr, false); }},
  };
  for (const auto& [after, change] : changes) {
    change();
    expectMoveFromAnchor(after);
  }
}

TEST_F(Scene, MessagesArriveByNameInTheNextFrame) {
  // A disabled component still receives messages, although it gets no frame callbacks, so the
  // journal holds just the greeting.
  Holon::Create("inbox")->AddComponent<Probe>()->SetEnabled(false);
  TakeJournal();
  SendMessage("inbox", "Note", "hello");
  // The object exists but has no message of this name, which is logged as an error when the frame
  // runs.
  SendMessage("inbox", "Other", "");
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("inbox hello"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no receiver")));
}

}  // namespace
}  // namespace lantern
