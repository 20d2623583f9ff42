// Runs an action when its scope ends, however it ends.
#pragma once

#include <utility>

namespace lantern {

template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : _action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { _action(); }

 private:
  Action _action;
};

}  // namespace lantern
