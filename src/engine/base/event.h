// A list of listeners that are called in the order they were added.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/callback.h"

namespace lantern {

// Listeners may change the list or drop the event while it is raised: each raise walks the list as it stood.
// An error in a listener ends that raise and goes to the caller.
template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  // A listener added twice is called twice.
  void AddListener(Listener listener) {
    if (listener) Edit().push_back(std::move(listener));
  }

  // Removes the latest entry of that listener.
  void RemoveListener(const Listener& listener) {
    for (size_t i = Count(); i-- > 0;) {
      if ((*_listeners)[i] != listener) continue;
      std::vector<Listener>& listeners = Edit();
      listeners.erase(listeners.begin() + i);
      return;
    }
  }

  void RemoveAllListeners() { _listeners.reset(); }
  size_t Count() const { return _listeners ? _listeners->size() : 0; }

  void Invoke(Args... args) const {
    if (!_listeners) return;
    const auto snapshot = _listeners;
    for (const Listener& listener : *snapshot) listener(args...);
  }

 private:
  // Copies on write, so that raising never allocates.
  std::vector<Listener>& Edit() {
    if (_listeners.use_count() != 1) {
      _listeners =
          std::make_shared<std::vector<Listener>>(_listeners ? *_listeners : std::vector<Listener>());
    }
    return *_listeners;
  }

  std::shared_ptr<std::vector<Listener>> _listeners;
};

}  // namespace lantern
