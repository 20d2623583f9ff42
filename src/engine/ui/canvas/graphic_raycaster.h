// Finds the graphics under a screen point.
#pragma once

#include <vector>

#include "engine/scene/holon.h"

namespace lantern {

class Camera;
class Canvas;
class GraphicRaycaster;

struct RaycastResult {
  Handle<Holon> holon;
  Handle<GraphicRaycaster> raycaster;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;
};

// It serves the canvas on its object, and the nested canvases that have no ray-caster of their own.
class GraphicRaycaster final : public Component {
 public:
  enum class BlockingObjects { None, TwoD, ThreeD, All };

  ~GraphicRaycaster() override;

  // Appends the graphics that contain the point and pass every filter above them, topmost first.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

  Canvas* GetCanvas() const;
  Camera* GetEventCamera() const;
  // Those of its canvas when that is an overlay, else the lowest integer.
  int GetSortOrderPriority() const;
  int GetRenderOrderPriority() const;
  std::string ToString() const;

  void OnCreate() override;

  // Skips graphics that are turned away from the viewer.
  bool ignoreReversedGraphics = true;
  // Stored for scripts; there is nothing that could block.
  BlockingObjects blockingObjects = BlockingObjects::None;

 private:
  const Canvas* GetOverlayCanvas() const;
};

// The same over every enabled ray-caster.
void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
// The first result of RaycastAll, found without allocating; null when nothing is hit.
Holon* RaycastTopmost(Vector2 screenPoint);

}  // namespace lantern
