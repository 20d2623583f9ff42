// Clips an object's descendants to the shape of its own graphic.
#pragma once

#include "engine/ui/canvas/raycast_filter.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {

// Masks nest, as far up as a canvas that overrides sorting.
class Mask : public Component, public RaycastFilter {
 public:
  // Masks below this many others clip nothing more.
  static constexpr uint8_t kDeepest = 254;

  // How many masks are in force above the element, its own not counted.
  static uint8_t CountAbove(const Transform& element);

  bool GetShowMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool show);
  // Null when the object has none.
  Graphic* GetGraphic() const { return GetHolon()->GetComponent<Graphic>(); }
  // Active and enabled, with a graphic.
  bool MaskEnabled() const { return IsActiveAndEnabled() && GetGraphic(); }

  // How its graphic is drawn below that many other masks.
  Stencil GetStencil(uint8_t masksAbove) const;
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
