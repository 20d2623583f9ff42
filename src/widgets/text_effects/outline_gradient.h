// Colours every glyph quad of a label with a gradient, top to bottom or left to right, in bands between keys.
#pragma once

#include "engine/tween/gradient.h"
#include "engine/ui/graphics/mesh_effect.h"

namespace lantern {

class OutlineGradient final : public MeshEffect {
 public:
  void ModifyMesh(MeshBuilder& builder) override;
  // Each glyph becomes one band less than the gradient has colour keys; with one key or none it is not drawn.
  void ModifyVertices(MeshBuilder& builder);

  UiVertex multiplyColor(const UiVertex& vertex, Color color) const;
  // Opaque, whatever the colour's alpha.
  static Color getGreyColor(Color color);
  UiVertex CreateVertexByTime(const UiVertex& start, const UiVertex& end, float time) const;
  // Channel by channel, dropping the remainder of the division by 256: white times white is 254.
  static Color32 Multiply(Color32 a, Color32 b);

  Gradient gradientColor;
  bool isVertical = true;
  bool isMultiplyTextColor = false;
  bool isGrey = false;
};

}  // namespace lantern
