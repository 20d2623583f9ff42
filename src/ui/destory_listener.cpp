#include "ui/destory_listener.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kDestoryListenerKind = Describe<DestoryListener, Component>("DestoryListener");

}  // namespace

void DestoryListener::AddListener(Holon& holon, Callback<void()> action) {
  Get(holon)->_destroyAction.AddListener(std::move(action));
}

void DestoryListener::OnDestroy() { std::exchange(_destroyAction, {}).Invoke(); }

}  // namespace lantern
