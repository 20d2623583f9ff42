#include "core/color_util.h"
#include "core/math_util.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// A measure of a vector takes its x and y, or the two points that it joins.
template <float (*kMeasure)(Vector2)>
void AddMeasure(KindBuilder<MathUtil>& kind, std::string_view name) {
  kind.Static(name,
              [](float x, float y) {
                return kMeasure({x, y});
              })
      .Static(name,
              [](float x1, float y1, float x2, float y2) {
                return kMeasure({x2 - x1, y2 - y1});
              })
      .Static(name, [](Vector2 from, Vector2 to) { return kMeasure(to - from); });
}

template <Vector2 (*kAlongLine)(Vector2, Vector2, float)>
Vector2 OfCoordinates(float x1, float y1, float x2, float y2, float length) {
  return kAlongLine({x1, y1}, {x2, y2}, length);
}

KindBuilder<MathUtil> WithMeasures(KindBuilder<MathUtil> kind) {
  AddMeasure<&MathUtil::GetRad>(kind, "GetRad");
  AddMeasure<&MathUtil::GetDeg>(kind, "GetDeg");
  AddMeasure<&MathUtil::GetNormalizeDeg>(kind, "GetNormalizeDeg");
  AddMeasure<&MathUtil::GetDistance>(kind, "GetDistance");
  AddMeasure<&MathUtil::GetSquare>(kind, "GetSquare");
  return kind;
}

const Kind& kMathUtilClass = WithMeasures(Describe<MathUtil>("MathUtil"))
                                 .Exported()
                                 .Static("DegToRad", &MathUtil::DegToRad)
                                 .Static("RadToDeg", &MathUtil::RadToDeg)
                                 .Static("NormalizeDeg", &MathUtil::NormalizeDeg)
                                 .Static("GetRightSide", &OfCoordinates<&MathUtil::GetRightSide>)
                                 .Static("GetRightSide", &MathUtil::GetRightSide)
                                 .Static("GetLinePoint", &OfCoordinates<&MathUtil::GetLinePoint>)
                                 .Static("GetLinePoint", &MathUtil::GetLinePoint)
                                 .Static("GetLinePoint2",
                                         [](float x, float y, float length, float radians) {
                                           return MathUtil::GetLinePoint2({x, y}, length, radians);
                                         })
                                 .Static("GetLinePoint2", &MathUtil::GetLinePoint2)
                                 .Static("ConvertUnits", &MathUtil::ConvertUnits)
                                 .Static("CurrencyFormat", &MathUtil::CurrencyFormat)
                                 .Static("CurrencyFormat2", &MathUtil::CurrencyFormat2);

// The bit operations of scripts give a colour whose top bit is set as a negative number.
template <Color (*kUnpack)(uint32_t)>
Color OfLowBits(int64_t color) {
  return kUnpack(static_cast<uint32_t>(color));
}

const Kind& kColorUtilClass = Describe<ColorUtil>("ColorUtil")
                                  .Exported()
                                  .Static("FromHexRGB", &OfLowBits<&ColorUtil::FromHexRGB>)
                                  .Static("FromHexARGB", &OfLowBits<&ColorUtil::FromHexARGB>);

}  // namespace
}  // namespace lantern
