/*
 * Checks that click handlers added to a scene object share one listener component, run in the
 * order they were added and stop once removed.
 */
#include <gtest/gtest.h>

#include "engine/scene/holon.h"
#include "engine/ui/events/dispatch.h"
#include "support/engine_test.h"
#include "world/touch/scene_obj_event_listener.h"

namespace lantern {
namespace {

using SceneClicks = EngineTest;

TEST_F(SceneClicks, ReachEachHandlerUntilItIsRemoved) {
  Holon& holon = *Holon::Create("Crate");
  std::vector<std::string> calls;
  // Kept in a variable because RemoveClick has to be given the same handler that was added.
  const SceneObjEventListener::ClickHandler first = [&](PointerEventData*) { calls.push_back("first"); };
  SceneObjEventListener::AddOnClick(holon, first);
  SceneObjEventListener::AddOnClick(holon, [&](PointerEventData*) { calls.push_back("second"); });
  EXPECT_EQ(&SceneObjEventListener::Get(holon), holon.GetComponent<SceneObjEventListener>());

  PointerEventData click;
  Dispatch(&holon, &PointerClickHandler::OnPointerClick, click);
  SceneObjEventListener::RemoveClick(holon, first);
  Dispatch(&holon, &PointerClickHandler::OnPointerClick, click);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

}  // namespace
}  // namespace lantern
