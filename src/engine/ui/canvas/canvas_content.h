// What a canvas draws, flattened into drawing order.
#pragma once

#include <span>
#include <vector>

#include "engine/render/batcher.h"

namespace lantern {

class Canvas;
class CanvasGroup;
class CanvasRenderer;
class Graphic;
class GraphicRaycaster;
class Holon;

// The tree is walked only after the hierarchy or a UI component's activity has changed.
class CanvasContent {
 public:
  static constexpr int kNoGroup = -1;

  struct Item {
    Handle<Graphic> graphic;
    Handle<CanvasRenderer> renderer;
    Handle<GraphicRaycaster> raycaster;  // null when none serves it
    int group;
    Stencil stencil;  // a mask's graphic has a second item, which pops
  };

  // Makes every canvas walk its tree again before it is next used.
  static void InvalidateAll();

  // Empty for a canvas that another one draws, or that a disabled one hides.
  std::span<const Item> Items(const Canvas& owner);
  void Draw(const Canvas& owner, Batcher& batcher);

 private:
  struct Group {
    Handle<CanvasGroup> component;
    int parent;
    float alpha;  // with that of the parents
  };

  // What an object inherits from those above it.
  struct Scope {
    GraphicRaycaster* raycaster = nullptr;
    int group = kNoGroup;
    uint8_t maskDepth = 0;
  };

  Scope EnterAncestors(const Holon& holon);
  void Enter(const Holon& holon, Scope& scope);
  void Collect(const Holon& holon, Scope scope, const Canvas& owner);

  std::vector<Item> _items;
  std::vector<Group> _groups;  // parents first
  uint64_t _version = 0;
};

}  // namespace lantern
