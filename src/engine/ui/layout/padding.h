// The insets between a layout group's edges and its children.
#pragma once

#include "engine/base/event.h"

namespace lantern {

struct Insets {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  // Axis 0 starts at the left, and axis 1 at the top.
  float Start(int axis) const { return axis == 0 ? left : top; }
  float Sum(int axis) const { return Start(axis) + (axis == 0 ? right : bottom); }
  bool operator==(const Insets&) const = default;
};

// One record may be shared by scripts and any number of groups, which all follow a change of it.
class Padding {
 public:
  explicit Padding(int left = 0, int right = 0, int top = 0, int bottom = 0)
      : _insets{left, right, top, bottom} {}
  // A copy belongs to no group yet.
  Padding(const Padding& other) : _insets(other._insets) {}
  Padding& operator=(const Padding&) = delete;

  const Insets& GetInsets() const { return _insets; }
  void SetInsets(Insets insets) {
    if (std::exchange(_insets, insets) != insets) changed.Invoke();
  }

  Event<> changed;

 private:
  Insets _insets;
};

}  // namespace lantern
