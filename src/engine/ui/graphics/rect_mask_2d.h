// Clips an object's descendants to its rectangle, and culls those that lie wholly outside.
#pragma once

#include <unordered_map>

#include "engine/ui/canvas/raycast_filter.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {

// Nested ones clip to what their rectangles have in common.
class RectMask2D : public Component, public RaycastFilter {
 public:
  // The nearest one in force above the element, its own not counted.
  static RectMask2D* FindAbove(const Transform& element);

  // In the space of the root canvas; empty without one.
  Rect GetCanvasRect() const;
  // Each canvas update does this. It passes over the graphics that have not moved.
  void PerformClipping();
  static void PerformAllClipping();

  // Maskable graphics below it add themselves. Both accept null.
  void AddClippable(Graphic* graphic);
  void RemoveClippable(Graphic* graphic);

  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // A graphic, and where it stood when it was last clipped.
  struct Clippable {
    Handle<Graphic> graphic;
    bool isClipped = false;
    uint32_t worldVersion = 0;
    Rect rect;
    bool operator==(const Clippable&) const = default;
  };

  Rect GetCompoundRect() const;
  void DropRemoved();

  std::vector<Clippable> _clippables;
  std::unordered_map<int, size_t> _places;  // in that list, by instance id
  Rect _appliedRect;
};

}  // namespace lantern
