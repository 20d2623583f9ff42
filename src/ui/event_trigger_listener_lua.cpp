/*
 * Registers EventTriggerListener with the reflection layer, so that scripts can reach it by name.
 * One chained call in the initialiser of a namespace-level constant does the work, so it runs
 * during static initialisation and needs no call from elsewhere. A script gets a listener from Get
 * and sets the callback variables it needs; the events then reach those callbacks through the
 * handlers of the class.
 */
#include "engine/reflect/describe.h"
#include "ui/event_trigger_listener.h"

namespace lantern {
namespace {

using Listener = EventTriggerListener;

// The strings are the names that scripts use, so changing one breaks the scripts that rely on it,
// although the C++ still compiles. A new event needs two entries here, a variable for its callback
// and a method for its handler. Since the handlers are methods too, a script can raise an event by
// hand: calling OnSubmit runs onSubmit, just as a real submit does. OnFrame is not among them.
const Kind& kListenerKind = Describe<Listener, Component>("EventTriggerListener")
                                .Exported()
                                .Static("Get", &Listener::Get)
                                .Variable("onEnter", &Listener::onEnter)
                                .Variable("onExit", &Listener::onExit)
                                .Variable("onDown", &Listener::onDown)
                                .Variable("onUp", &Listener::onUp)
                                .Variable("onClick", &Listener::onClick)
                                .Variable("onBeginDrag", &Listener::onBeginDrag)
                                .Variable("onDrag", &Listener::onDrag)
                                .Variable("onEndDrag", &Listener::onEndDrag)
                                .Variable("onUpdateSelect", &Listener::onUpdateSelect)
                                .Variable("onSelect", &Listener::onSelect)
                                .Variable("onDeselect", &Listener::onDeselect)
                                .Variable("onScroll", &Listener::onScroll)
                                .Variable("onMove", &Listener::onMove)
                                .Variable("onSubmit", &Listener::onSubmit)
                                .Variable("onCancel", &Listener::onCancel)
                                .Variable("onPress", &Listener::onPress)
                                .Variable("onLoosen", &Listener::onLoosen)
                                .Variable("isPress", &Listener::isPress)
                                .Method("OnPointerEnter", &Listener::OnPointerEnter)
                                .Method("OnPointerExit", &Listener::OnPointerExit)
                                .Method("OnPointerDown", &Listener::OnPointerDown)
                                .Method("OnPointerUp", &Listener::OnPointerUp)
                                .Method("OnPointerClick", &Listener::OnPointerClick)
                                .Method("OnBeginDrag", &Listener::OnBeginDrag)
                                .Method("OnDrag", &Listener::OnDrag)
                                .Method("OnEndDrag", &Listener::OnEndDrag)
                                .Method("OnUpdateSelected", &Listener::OnUpdateSelected)
                                .Method("OnSelect", &Listener::OnSelect)
                                .Method("OnDeselect", &Listener::OnDeselect)
                                .Method("OnScroll", &Listener::OnScroll)
                                .Method("OnMove", &Listener::OnMove)
                                .Method("OnSubmit", &Listener::OnSubmit)
                                .Method("OnCancel", &Listener::OnCancel)
                                .Method("OnPress", &Listener::OnPress)
                                .Method("OnLoosen", &Listener::OnLoosen);

}  // namespace
}  // namespace lantern
