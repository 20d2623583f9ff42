// What curves and gradients share: lists of keys that have a `time`.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/scalar.h"

namespace lantern {

// Drops the keys that have no place in time.
template <class Key>
std::vector<Key> SortedByTime(std::vector<Key> keys) {
  std::erase_if(keys, [](const Key& key) { return !std::isfinite(key.time); });
  std::ranges::stable_sort(keys, {}, &Key::time);
  return keys;
}

template <class Key>
struct KeySegment {
  const Key& from;
  const Key& to;
  float factor;  // from 0 to 1
};

// The keys on either side of `time`; beyond the ends, the outer key twice. Takes at least one key.
template <class Key>
KeySegment<Key> FindSegment(const std::vector<Key>& keys, float time) {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  const Key& from = next == keys.begin() ? *next : next[-1];
  const Key& to = next == keys.end() ? from : *next;
  return {from, to, InverseLerp(from.time, to.time, time)};
}

}  // namespace lantern
