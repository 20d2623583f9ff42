// How canvases and world renderers take their place in the draw order.
#pragma once

#include <cstddef>

namespace lantern {

class Batcher;
class Camera;
class Component;

// Within a camera, and among overlays, things draw by sorting layer, then order, then creation of their
// component.
struct DrawPlace {
  enum class Space {
    World,    // seen by each camera whose mask has the object's layer
    Camera,   // in world coordinates too, but seen by `camera` alone, whatever its mask
    Overlay,  // above every camera; world coordinates are screen pixels
  };

  Space space = Space::World;
  const Camera* camera = nullptr;
  int sortingLayerId = 0;
  int sortingOrder = 0;
};

// A second base of a component. Both callbacks come while the frame is drawn: they must not run scripts,
// change the scene, or show or hide a drawable.
class Drawable {
 public:
  Drawable(const Drawable&) = delete;

  virtual DrawPlace GetDrawPlace() const = 0;
  virtual void Draw(Batcher& batcher) = 0;

 protected:
  Drawable() = default;
  ~Drawable() { StopDrawing(); }

  // Call these from OnEnable and OnDisable. Repeating one does nothing.
  void StartDrawing(Component& owner);
  void StopDrawing();

 private:
  friend class DrawList;

  Component* _owner = nullptr;
  size_t _index = 0;
};

}  // namespace lantern
