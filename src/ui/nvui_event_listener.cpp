/*
 * Keeps a channel for each event, made of a list of script functions and one host action. The
 * handlers in the header all go through Relay, which runs the list first and the action last.
 * Scripts can hold the list itself, so it may change during a dispatch. The view is held weakly,
 * so a relay doesn't keep it alive.
 */
#include "ui/nvui_event_listener.h"

#include <algorithm>

#include "ui/view_handler.h"

namespace lantern {

NVUIEventListener* NVUIEventListener::Get(ViewScript* view, Holon& holon) {
  if (auto* existing = holon.GetComponent<NVUIEventListener>()) return existing;
  auto* listener = holon.AddComponent<NVUIEventListener>();
  if (view) listener->_view = view->weak_from_this();
  return listener;
}

void NVUIEventListener::Remove(RelayEvent event, const LuaFunction& function) { At(event).Remove(function); }

void NVUIEventListener::RemoveInAllFunctions(const LuaFunction& function) {
  for (Channel& channel : _channels) channel.Remove(function);
}

const std::shared_ptr<NVUIEventListener::Functions>& NVUIEventListener::GetFunctions(RelayEvent event) {
  std::shared_ptr<Functions>& functions = At(event).functions;
  if (!functions) functions = std::make_shared<Functions>();
  return functions;
}

void NVUIEventListener::OnDestroy() {
  for (Channel& channel : _channels) {
    if (channel.functions) channel.functions->clear();  // a script may hold the list
    channel = {};
  }
}

// By index on the live list: a function that a handler adds runs in this same dispatch.
void NVUIEventListener::Relay(RelayEvent event, BaseEventData* data) {
  const Channel& channel = At(event);
  // The list is tested on each turn, because a handler may destroy the relay, and OnDestroy resets
  // the channel.
  for (size_t i = 0; channel.functions && i < channel.functions->size(); ++i) {
    // A copy, since the function may remove its own entry while it runs.
    const LuaFunction function = (*channel.functions)[i];
    if (ViewHandler::IsLive(function)) function.Call(GetViewScript(), GetHolon(), data);
  }
  if (const Action action = channel.action; action && !IsExpired(action)) action(data);
}

void NVUIEventListener::Channel::Remove(const LuaFunction& function) {
  if (!functions) return;
  const auto found = std::ranges::find(*functions, function);
  if (found != functions->end()) functions->erase(found);
}

}  // namespace lantern
