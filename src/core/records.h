// Plain records of the framework: a touch, an event and a cell of a path search.
#pragma once

#include <string>

#include "engine/math/types.h"
#include "engine/reflect/value.h"

namespace lantern {

struct TouchContext {
  void Reset() { *this = {}; }

  Vector2 position;
  Vector2 downPosition;
  int touchID = 0;
  int clickCount = 0;
  float lastClickTime = 0;
};

struct EventArguments {
  std::string type;
  Value data;
};

struct Node {
  Node(int x, int y, bool walkable) : x(x), y(y), walkable(walkable), walkableOriginal(walkable) {}

  void ResetWalkable() { walkable = walkableOriginal; }
  void OnPoolReset() { parent = nullptr; }
  void OnPoolDispose() { parent = nullptr; }

  int x, y;
  float f = 0, g = 0, h = 0;
  bool walkable, walkableOriginal;
  Node* parent = nullptr;
  int version = 0;
};

}  // namespace lantern
