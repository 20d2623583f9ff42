// A pool of reusable objects that several threads may share.
#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <mutex>
#include <vector>

namespace lantern {

// `Reset` prepares an object for its next use; `Dispose` releases what it holds. Neither may use the pool.
template <class T>
concept IKObject = std::default_initializable<T> && requires(T& object) {
  object.Reset();
  object.Dispose();
};

// The capacity bounds the objects that wait for reuse, not those in use.
template <IKObject T>
class KObjectFactory {
 public:
  explicit KObjectFactory(int capacity) : _capacity(std::max(capacity, 0)) { _objs.reserve(_capacity); }

  // The object that came back last, or a new one.
  std::unique_ptr<T> Get() {
    const std::lock_guard lock(_mutex);
    if (_objs.empty()) return std::make_unique<T>();
    std::unique_ptr<T> obj = std::move(_objs.back());
    _objs.pop_back();
    return obj;
  }

  void Put(std::unique_ptr<T> obj) {
    const std::lock_guard lock(_mutex);
    obj->Reset();
    if (_objs.size() < _capacity) {
      _objs.push_back(std::move(obj));
    } else {
      obj->Dispose();
    }
  }

  void Clear() {
    const std::lock_guard lock(_mutex);
    for (const std::unique_ptr<T>& obj : _objs) obj->Dispose();
    _objs.clear();
  }

 private:
  const size_t _capacity;
  std::mutex _mutex;
  std::vector<std::unique_ptr<T>> _objs;
};

}  // namespace lantern
