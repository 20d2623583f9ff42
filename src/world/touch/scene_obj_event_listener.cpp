/*
 * Gives an object one click listener component on demand, and adds handlers to it or removes them.
 */
#include "world/touch/scene_obj_event_listener.h"

#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

const Kind& kSceneObjEventListenerKind = Describe<SceneObjEventListener, Component>("SceneObjEventListener");

}  // namespace

SceneObjEventListener& SceneObjEventListener::Get(Holon& holon) {
  return *holon.GetOrAddComponent<SceneObjEventListener>();
}

void SceneObjEventListener::AddOnClick(Holon& holon, ClickHandler handler) {
  Get(holon).onClick.AddListener(std::move(handler));
}

// Goes through Get too, so an object without a listener gains one here.
void SceneObjEventListener::RemoveClick(Holon& holon, const ClickHandler& handler) {
  Get(holon).onClick.RemoveListener(handler);
}

}  // namespace lantern
