#include "ui/component_registry.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

class Registry : public EngineTest {
 protected:
  Registry() {
    for (const char* name : {"Title", "Panel", "element_17", "element_18", "elenent_17", "Ab", "Abc",
                             "elements", "a_longer_name_17", "a_much_longer_name_17"})
      Holon::CreateRect(name, _root->GetTransform());
    _registry.Fill(*_root);
  }
  ~Registry() override { DestroyNow(_root); }

  RectTransform* Element(std::string_view name) const {
    return _root->GetTransform()->Find(name)->GetHolon()->GetRectTransform();
  }
  Component* Find(std::string_view name) const { return _registry.Find(KindOf<RectTransform>(), name); }

  Holon* _root = Holon::CreateRect("Root");
  ComponentRegistry _registry;
};

// A script's strings are asked for by the address of their characters, which a later string may reuse.
TEST_F(Registry, NamesAtAnAddressUsedAgainFindTheirOwnElement) {
  std::string name = "Title";
  name.reserve(32);  // so that every name below takes the same characters' place
  EXPECT_EQ(Find(name), Element("Title"));
  name.replace(0, name.size(), "Panel");
  EXPECT_EQ(Find(name), Element("Panel"));
  name.replace(0, name.size(), "Pane");
  EXPECT_EQ(Find(name), nullptr);
  // Names of every length that is compared its own way, each followed by one that differs only at its end, in
  // its middle or within its first eight characters.
  const std::string_view missing[] = {
      "Ac", "Axc", "elementz", "element_19", "a_longer_name_18", "a_lunger_name_17", "a_much_longer_nbme_17"};
  for (const char* other : {"Ab", "Ac", "Abc", "Axc", "elements", "elementz", "element_17", "element_18",
                            "elenent_17", "element_19", "a_longer_name_17", "a_longer_name_18",
                            "a_lunger_name_17", "a_much_longer_name_17", "a_much_longer_nbme_17"}) {
    name.replace(0, name.size(), other);
    const bool isMissing = std::ranges::find(missing, other) != std::end(missing);
    EXPECT_EQ(Find(name), isMissing ? nullptr : Element(other)) << other;
  }
}

TEST_F(Registry, NamesAskedForAgainFollowChangesToTheFiling) {
  const std::string name = "Panel";
  RectTransform* panel = Element("Panel");
  EXPECT_EQ(Find(name), panel);

  _registry.Remove(*panel);
  EXPECT_EQ(Find(name), nullptr);
  _registry.Add(*panel);
  EXPECT_EQ(Find(name), panel);

  Holon* other = Holon::CreateRect("Panel", _root->GetTransform());
  _registry.Add(*other->GetRectTransform());
  EXPECT_EQ(Find(name), other->GetRectTransform());
  _registry.Fill(*_root);
  EXPECT_EQ(Find(name), other->GetRectTransform());
  _registry.Clear();
  EXPECT_EQ(Find(name), nullptr);
}

}  // namespace
}  // namespace lantern
