// How canvases and world renderers take their place in the draw order, and what the draw pass keeps of each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/handle.h"
#include "engine/math/types.h"

namespace lantern {

class Batcher;
class Camera;
class Component;
class Drawable;
class Material;
class Sprite;
class Texture;
class Transform;
struct ShaderValues;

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

// What a batcher would otherwise read of a renderer's own values for each draw: whether they are plain (no
// alpha, skew, colour, colour matrix or uniforms of their own) and which textures they carry.
struct ValuesSummary {
  bool plain = true;
  ObjectId ownPicture, ownAlpha;

  static ValuesSummary Of(const ShaderValues& values);
};

// A drawable that is one rectangle of a sprite, drawn by the list itself. The sprite, its texture and the
// material are looked up again in each frame, so that an unloaded one draws nothing.
struct DrawQuad {
  // What a new frame of an animation changes comes first, so that it fills one cache line of a record.
  Handle<Sprite> sprite;
  Handle<Texture> texture;
  Rect rect;  // in the object's own space
  Rect uv;
  Handle<Material> material;
  Color color = Color::White();
};

// Everything that the draw pass reads of one drawable, kept in one array in draw order, so that collecting,
// sorting and drawing walk memory in a line. The drawable writes it whenever one of these changes. A change
// of place writes only the first cache line, and a new sprite only the second.
struct alignas(64) DrawRecord {
  int64_t layerAndOrder = 0;  // the sorting layer's value, then the order
  int instanceId = 0;
  int objectLayer = 0;  // for the cameras' masks
  uint32_t slot = 0;    // the drawable's, which stays while the record moves
  DrawPlace::Space space = DrawPlace::Space::World;
  bool asksPlace = true;               // its place is read from the drawable in every frame
  bool hasQuad = false;                // drawn from `quad` instead of by the drawable
  bool valuesStale = true;             // `summary` is read again from `values` before the next draw
  const Camera* onlyCamera = nullptr;  // the one camera that sees it, in its space or by its subtree
  Drawable* drawable = nullptr;        // null once it has stopped, until the list is next collected
  const Transform* transform = nullptr;
  const ShaderValues* values = nullptr;
  alignas(64) DrawQuad quad;
  ValuesSummary summary;
};

// A second base of a component. Both callbacks come while the frame is drawn: they must not run scripts,
// change the scene, or show or hide a drawable.
class Drawable {
 public:
  Drawable(const Drawable&) = delete;

  virtual DrawPlace GetDrawPlace() const = 0;
  virtual void Draw(Batcher& batcher) = 0;

  // Between StartDrawing and StopDrawing: its owner runs, so that its object is active in the scene.
  bool IsDrawing() const { return _owner != nullptr; }
  // Ask for the part of the drawable's record that a change of place, or of the quad's sprite, writes,
  // ahead of a pass that changes many.
  void PrefetchRecordPlace() const;
  void PrefetchRecordSprite() const;

 protected:
  // A drawable that calls PlaceChanged whenever its place changes is not asked for it in every frame.
  explicit Drawable(bool tellsPlaceChanges = false) : _tellsPlaceChanges(tellsPlaceChanges) {}
  ~Drawable() { StopDrawing(); }

  // Call these from OnEnable and OnDisable. Repeating one does nothing.
  void StartDrawing(Component& owner);
  void StopDrawing();

  void PlaceChanged(const DrawPlace& place);
  // The drawable's own values, whose summary is taken again before the next frame is drawn after each call.
  void SetValues(const ShaderValues* values);
  void ValuesChanged();
  // Null while it is not drawing. Valid until the drawing starts or stops for any drawable.
  DrawRecord* GetRecord();
  // Writes the quad into a new record; false draws by Draw.
  virtual bool WriteQuad(DrawQuad& /*quad*/) const { return false; }
  // After one of what WriteQuad writes has changed.
  void QuadChanged();

 private:
  friend class DrawList;

  Component* _owner = nullptr;
  uint32_t _slot = 0;
  bool _tellsPlaceChanges;
  const ShaderValues* _values = nullptr;
};

}  // namespace lantern
