// A ring ripple, drawn into a texture of its own on a raw image, that grows over a short time when started.
#pragma once

#include <vector>

#include "engine/render/texture.h"
#include "engine/tween/curve.h"
#include "engine/ui/graphics/raw_image.h"

namespace lantern {

class ButtonClickEffect final : public Component {
 public:
  static inline float oneOver256 = 1.0f / 256;

  // Sizes the element and its texture for the largest ring. Later changes of the sizes need another Init.
  void Init();
  // Restarts the ring, also while it runs.
  void Begin();
  void End();
  // Fills the pixel buffer for the present radius.
  void GetColors();
  void GetColor(int, int) {}

  void OnFrame() override;

  Curve animationCurve{std::vector<CurveKey>{{0, 0, 0, 1}, {1, 1, 1, 0}}};
  Handle<RawImage> rawImage;
  Color middleColor{1, 1, 0, 1};
  int startSize = 66;
  int endSize = 90;
  float middleWidth = 1.1f;
  float alphaDecay = 3;
  float duration = 0.5f;

  int deltaSize = 0;
  float range = 0;
  float beginTime = 0;
  int size = 0;
  std::vector<Color> colors;
  Ref<Texture> texture;
  bool finish = true;
  bool inited = false;
};

}  // namespace lantern
