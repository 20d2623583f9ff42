/*
 * Cuts each glyph quad into bands and colours their edges from the gradient's keys. ModifyVertices
 * copies the mesh out as a triangle stream, clears the builder, adds six vertices for each band
 * and then joins them into triangles. The outer edges get their colour through multiplyColor, the
 * edges between are made by CreateVertexByTime, and both consult isMultiplyTextColor and isGrey.
 */
#include "widgets/text_effects/outline_gradient.h"

#include "engine/math/scalar.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kGradientKind = Describe<OutlineGradient, MeshEffect>("OutlineGradient")
                                .Exported("UI.Extension")
                                .Field("gradientColor", &OutlineGradient::gradientColor)
                                .Field("isVertical", &OutlineGradient::isVertical)
                                .Field("isMultiplyTextColor", &OutlineGradient::isMultiplyTextColor)
                                .Field("isGrey", &OutlineGradient::isGrey)
                                .Method("ModifyVertices", &OutlineGradient::ModifyVertices)
                                .Static("getGreyColor", &OutlineGradient::getGreyColor);

// The factor is clamped, as every interpolation here is: a key time outside 0 to 1 gives an end colour.
uint8_t LerpByte(uint8_t from, uint8_t to, float factor) {
  // The cast drops the fraction: 0 to 255 at 0.5 gives 127, and 200 to 100 at 0.25 gives 175.
  return static_cast<uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - from) * Clamp01(factor));
}

Color32 LerpColor(Color32 from, Color32 to, float factor) {
  return {LerpByte(from.r, to.r, factor), LerpByte(from.g, to.g, factor), LerpByte(from.b, to.b, factor),
          LerpByte(from.a, to.a, factor)};
}

void MakeGrey(UiVertex& vertex) {
  vertex.color = Color32::From(OutlineGradient::getGreyColor(vertex.color.ToColor()));
}

// The six stream vertices of a band, in the order of a glyph quad's two triangles.
void AddBand(MeshBuilder& builder, const UiVertex& s1, const UiVertex& s2, const UiVertex& e2,
             const UiVertex& e1) {
  for (const UiVertex* vertex : {&s1, &s2, &e2, &e2, &e1, &s1}) builder.AddVertex(*vertex);
}

}  // namespace

Color32 OutlineGradient::Multiply(Color32 a, Color32 b) {
  // The product is formed as an int, so it does not overflow a byte before the shift: 200 times
  // 128 is 25600, which gives 100.
  const auto channel = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y) >> 8); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Not the desaturating effect's sum: the blue term is added in double precision, which moves some greys by a
// step of the last digit.
Color OutlineGradient::getGreyColor(Color color) {
  const auto grey = static_cast<float>(0.299f * color.r + 0.587f * color.g + 0.114 * color.b);
  return {grey, grey, grey, 1};
}

UiVertex OutlineGradient::multiplyColor(const UiVertex& vertex, Color color) const {
  UiVertex result = vertex;
  result.color = isMultiplyTextColor ? Multiply(vertex.color, Color32::From(color)) : Color32::From(color);
  // Grey is taken from the key's colour alone: the text colour and isMultiplyTextColor no longer
  // count, and alpha becomes 1.
  if (isGrey) result.color = Color32::From(getGreyColor(color));
  return result;
}

UiVertex OutlineGradient::CreateVertexByTime(const UiVertex& start, const UiVertex& end, float time) const {
  UiVertex result;
  result.position = Lerp(start.position, end.position, time);
  result.normal = Lerp(start.normal, end.normal, time);
  result.tangent = Lerp(start.tangent, end.tangent, time);
  result.uv0 = Lerp(start.uv0, end.uv0, time);
  result.uv1 = Lerp(start.uv1, end.uv1, time);
  const Color32 key = Color32::From(gradientColor.Evaluate(time));
  result.color = isMultiplyTextColor ? Multiply(LerpColor(start.color, end.color, time), key) : key;
  // Unlike multiplyColor, this greys the finished colour, so a multiplied text colour still
  // affects the shade.
  if (isGrey) MakeGrey(result);
  return result;
}

void OutlineGradient::ModifyMesh(MeshBuilder& builder) {
  if (IsActiveAndEnabled()) ModifyVertices(builder);
}

// A middle key lies at its time between the previous band's edge and the end edge.
void OutlineGradient::ModifyVertices(MeshBuilder& builder) {
  const std::vector<UiVertex> stream = builder.GetTriangleStream();
  builder.Clear();
  const std::vector<GradientColorKey>& keys = gradientColor.GetColorKeys();
  const size_t count = keys.size();
  // The builder is already empty here, which is why the glyphs vanish.
  if (count < 2) return;
  // A key's own colour, with the alpha that the gradient has there.
  const auto keyColor = [&](size_t k) {
    Color color = keys[k].color;
    color.a = gradientColor.Evaluate(keys[k].time).a;
    return color;
  };

  for (size_t i = 0; i + 6 <= stream.size(); i += 6) {
    UiVertex s1 = stream[i];
    // Places 0 to 5 of a quad are its corners 0 1 2 2 3 0. Vertically the start edge is corners 0
    // and 1 and the end edge 3 and 2; horizontally the start edge is 0 and 3 and the end edge 1
    // and 2.
    UiVertex s2 = isVertical ? stream[i + 1] : stream[i + 4];
    UiVertex e1 = isVertical ? stream[i + 4] : stream[i + 1];
    UiVertex e2 = isVertical ? stream[i + 3] : stream[i + 2];
    for (size_t k = 0; k < count; ++k) {
      if (k == 0) {
        s1 = multiplyColor(s1, keyColor(0));
        s2 = multiplyColor(s2, keyColor(0));
      } else if (k < count - 1) {
        if (isGrey) {
          for (UiVertex* vertex : {&s1, &s2, &e1, &e2}) MakeGrey(*vertex);
        }
        // With middle keys at 0.25 and 0.5 the first edge lies at 0.25 of the glyph and the second
        // at 0.25 + 0.75 * 0.5 = 0.625.
        const UiVertex m2 = CreateVertexByTime(s2, e2, keys[k].time);
        const UiVertex m1 = CreateVertexByTime(s1, e1, keys[k].time);
        AddBand(builder, s1, s2, m2, m1);
        // The band's far edge becomes the next band's near edge, already coloured, so neighbours
        // meet without a gap.
        s1 = m1;
        s2 = m2;
      } else {
        e1 = multiplyColor(e1, keyColor(k));
        e2 = multiplyColor(e2, keyColor(k));
        AddBand(builder, s1, s2, e2, e1);
      }
    }
  }

  // Three keys give two bands, so 12 vertices and four triangles a glyph. The early return for
  // fewer than two keys keeps the stride above 0, without which the loop could not advance.
  const int stride = static_cast<int>(6 * (count - 1));
  for (int block = 0; block < builder.GetVertexCount(); block += stride) {
    for (int j = 0; j < stride; j += 3) builder.AddTriangle(block + j, block + j + 1, block + j + 2);
  }
}

}  // namespace lantern
