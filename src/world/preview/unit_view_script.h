// Shows a whole unit inside a view: a camera of its own draws the unit into a square texture, which a raw
// image on the same object shows.
#pragma once

#include <memory>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "world/unit/unit.h"

namespace lantern {

class Camera;
class RawImage;
class RenderTexture;

// Sets itself up at its first operation or frame, and stays hidden until SetViews. Each preview has a depth
// slice of its own in front of its camera; the camera draws only what lies under the preview's object.
class UnitViewScript final : public Component {
 public:
  static constexpr float kOffsetMiddle = 0.3f;  // from the near plane to the unit

  void CheckInited();
  // Dresses the unit, a weapon or wing of id 0 removed, and shows the preview.
  void SetViews(int clothesId, int weaponId, int wingId);
  // Holds the unit in one action. Direction 0 faces down; the scale leaves z at 0.
  void PlayAction(int actionId, int dir, float scale);
  void PlayActionAnim(int actionId, bool loop, int dir, float scale, UnitActionCallback callback,
                      bool replay);
  void SetOffset(float x, float y);

  RenderTexture* GetRenderTexture() const { return _rt.Get(); }
  const std::shared_ptr<KUnit>& GetUnit() const { return _unit; }
  // Without a unit, the operations do nothing.
  void SetUnit(std::shared_ptr<KUnit> unit) { _unit = std::move(unit); }
  int GetUnitId() const { return _unitId; }
  void SetUnitId(int unitId) { _unitId = unitId; }
  int GetOffsetZ() const { return _offsetZ; }

  void OnFrame() override;
  // Disposes the unit, also one taken from the scene, and frees the texture.
  void OnDestroy() override;

  bool needUpdateDepth = false;

 private:
  void Init();
  void Face(int dir, float scale);
  float UnitDepth() const { return static_cast<float>(_offsetZ) + kOffsetMiddle; }

  static inline int _offsetIndex = 0;

  Ref<RenderTexture> _rt;
  Handle<Camera> _camera;
  Handle<RawImage> _image;
  int _offsetZ = 0;
  bool _inited = false;
  std::shared_ptr<KUnit> _unit;
  int _unitId = 0;
};

}  // namespace lantern
