// Clips an object's descendants to the shape of its own graphic.
#pragma once

#include "engine/ui/canvas/raycast_filter.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {

// Masks nest, as far up as a canvas that overrides sorting.
class Mask : public Component, public RaycastFilter {
 public:
  // How many masks are in force above the element, its own not counted.
  static int CountAbove(const Transform& element);

  bool GetShowMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool show);
  // Null when the object has none.
  Graphic* GetGraphic() const { return GetHolon()->GetComponent<Graphic>(); }
  // Active and enabled, with a graphic.
  bool MaskEnabled() const { return IsActiveAndEnabled() && GetGraphic(); }

  // The variant of the material that writes the mask's shape into the stencil buffer.
  Material* GetModifiedMaterial(Material* baseMaterial) const;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }

 private:
  void Refresh();

  bool _showMaskGraphic = true;
};

}  // namespace lantern
