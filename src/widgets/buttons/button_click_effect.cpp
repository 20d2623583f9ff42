#include "widgets/buttons/button_click_effect.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/math/scalar.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/scene/rect_transform.h"

namespace lantern {
namespace {

using Effect = ButtonClickEffect;

const Kind& kEffectKind = Describe<Effect, Component>("ButtonClickEffect")
                              .Exported()
                              .Field("animationCurve", &Effect::animationCurve)
                              .Field("rawImage", &Effect::rawImage)
                              .Field("middleColor", &Effect::middleColor)
                              .Field("startSize", &Effect::startSize)
                              .Field("endSize", &Effect::endSize)
                              .Field("middleWidth", &Effect::middleWidth)
                              .Field("alphaDecay", &Effect::alphaDecay)
                              .Field("duration", &Effect::duration)
                              .Method("Init", &Effect::Init)
                              .Method("Begin", &Effect::Begin);

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace

void ButtonClickEffect::Init() {
  if (!rawImage) rawImage = GetHolon()->GetComponent<RawImage>();
  const float side =
      std::ceil((static_cast<float>(std::max(startSize, endSize)) + alphaDecay + middleWidth) * 2);
  // Checked before anything is allocated: a script may ask for any radius.
  if (!(side <= static_cast<float>(Texture::kMaxSize)))
    throw Error("a click ripple cannot be {} pixels wide", side);
  deltaSize = endSize - startSize;
  size = std::max(Saturate(side), 0);
  if (RectTransform* element = GetRectTransform()) element->SetSizeDelta(Vector2(size, size));
  texture = nullptr;
  colors.clear();
  if (size >= 1) {
    texture = Texture::Create(Bitmap(size, size), "ButtonClickEffect");
    colors.assign(static_cast<size_t>(size) * size, Color());
  }
  if (RawImage* image = rawImage.Get()) {
    image->SetTexture(texture.Get());
    image->SetEnabled(false);
  }
  inited = true;
}

void ButtonClickEffect::Begin() {
  if (!inited) Init();
  if (RawImage* image = rawImage.Get()) image->SetEnabled(true);
  finish = false;
  beginTime = Clock::RealTime();
}

void ButtonClickEffect::End() {
  finish = true;
  if (RawImage* image = rawImage.Get()) image->SetEnabled(false);
}

void ButtonClickEffect::OnFrame() {
  if (finish || duration == 0) return;
  const float elapsed = Clock::RealTime() - beginTime;
  if (elapsed >= duration) return End();
  range = static_cast<float>(startSize) +
          animationCurve.Evaluate(elapsed / duration) * static_cast<float>(deltaSize);
  GetColors();
  if (!texture || colors.size() != static_cast<size_t>(size) * size) return;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) texture->SetPixel(column, row, colors[row * size + column]);
  }
}

// The soft edges fade with the squared distance, which spares a square root for each pixel.
void ButtonClickEffect::GetColors() {
  if (size < 1 || colors.size() != static_cast<size_t>(size) * size) return;
  const float inner = range - middleWidth - alphaDecay;
  const float solidFrom = range - middleWidth;
  const float solidTo = range + middleWidth;
  const float outer = range + middleWidth + alphaDecay;
  const float innerSq = inner * inner, solidFromSq = solidFrom * solidFrom;
  const float solidToSq = solidTo * solidTo, outerSq = outer * outer;
  const float centre = static_cast<float>(size) * 0.5f;
  const Color clear{};
  for (int i = 0; i < size; ++i) {
    const float dy = centre - static_cast<float>(i);
    for (int j = 0; j < size; ++j) {
      const float dx = centre - static_cast<float>(j);
      const float d = dy * dy + dx * dx;
      Color& pixel = colors[i * size + j];
      if (d < innerSq || d >= outerSq) {
        pixel = clear;
      } else if (d < solidFromSq) {
        pixel = alphaDecay == 0 ? clear : WithAlpha(middleColor, (d - innerSq) / alphaDecay * oneOver256);
      } else if (d < solidToSq) {
        pixel = middleColor;
      } else {
        pixel = alphaDecay == 0 ? clear : WithAlpha(middleColor, (outerSq - d) / alphaDecay * oneOver256);
      }
    }
  }
}

}  // namespace lantern
