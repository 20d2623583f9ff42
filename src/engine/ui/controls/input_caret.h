// Draws the caret, or the highlight behind the selection, of an input field.
#pragma once

#include <vector>

#include "engine/ui/graphics/graphic.h"

namespace lantern {

class InputCaret final : public Graphic {
 public:
  // Makes one on a new object just behind the label.
  static InputCaret* CreateBehind(RectTransform& label);

  // Takes the label's place, and fills the boxes, which are in the label's space.
  void Draw(const RectTransform& label, const std::vector<Rect>& boxes, Color color);

 private:
  void OnPopulateMesh(MeshBuilder& builder) override;

  std::vector<Rect> _boxes;
};

}  // namespace lantern
