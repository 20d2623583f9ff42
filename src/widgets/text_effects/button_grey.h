// Greys out a button or image: a grey material on its graphic, grey mode on its gradient label, and
// optionally no clicks while grey.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/graphic.h"
#include "widgets/text_effects/outline_gradient.h"

namespace lantern {

class ButtonGrey final : public Component {
 public:
  // The graphic on this object, or else the target graphic of the button on it.
  void InitTargetGraphic();
  void InitGreyShader();
  // Every grey-out makes a material of its own; an un-grey gives back the one the graphic had at first.
  void SetImageGrey(bool bGrey);
  void SetOutlineGradientGrey(bool bGrey);
  void SetGrey(bool bGrey) {
    SetImageGrey(bGrey);
    SetOutlineGradientGrey(bGrey);
  }
  void ShowGrey() { SetGrey(true); }
  void Primitive() { SetGrey(false); }

  Handle<Shader> greyShader;
  Handle<Graphic> targetGraphic;
  bool containRaycastTarget = false;
  Handle<OutlineGradient> outlineGradient;
  Ref<Material> primitiveMaterial;
};

}  // namespace lantern
