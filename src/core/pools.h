// Pools that lend out objects and lists, so that their memory is used again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace lantern {

// Main thread only.
template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
      : _actionOnGet(std::move(actionOnGet)), _actionOnRelease(std::move(actionOnRelease)) {}

  // The element released last, or a new one.
  std::unique_ptr<T> Get() {
    std::unique_ptr<T> element;
    if (_stack.empty()) {
      element = std::make_unique<T>();
      ++_countAll;
    } else {
      element = std::move(_stack.back());
      _stack.pop_back();
    }
    if (_actionOnGet) _actionOnGet(*element);
    return element;
  }

  void Release(std::unique_ptr<T> element) {
    if (_actionOnRelease) _actionOnRelease(*element);
    _stack.push_back(std::move(element));
  }

  int CountAll() const { return _countAll; }
  int CountInactive() const { return static_cast<int>(_stack.size()); }
  int CountActive() const { return CountAll() - CountInactive(); }

 private:
  std::vector<std::unique_ptr<T>> _stack;
  Action _actionOnGet;
  Action _actionOnRelease;
  int _countAll = 0;
};

// Lends empty lists that keep their capacity.
template <class T>
class ListPool {
 public:
  using List = std::vector<T>;

  static std::unique_ptr<List> Get() { return _listPool.Get(); }
  static void Release(std::unique_ptr<List> toRelease) { _listPool.Release(std::move(toRelease)); }

 private:
  static inline ObjectPool<List> _listPool{nullptr, [](List& list) { list.clear(); }};
};

}  // namespace lantern
