/*
 * Converts positions, facings and number lists to and from text or whole numbers, and searches or
 * tidies scene objects. The number parsers all go through ParseOrThrow, so one malformed piece
 * ends the whole conversion with an Error. The position functions share the order x, z, y, and the
 * two rotation functions build on the Euler angle ones.
 */
#include "core/tarn_utils.h"

#include <random>

#include "engine/base/engine_log.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/render/shader.h"
#include "engine/scene/nav_mesh.h"

namespace lantern {
namespace {

constexpr float kHundredths = 100;
constexpr int kFaces = 255;
// 255 / 4 is 63.75, cut here to a whole number.
constexpr int kQuarterTurnInFaces = 63;
constexpr float kNavMeshReach = 100;

template <class Number>
using Parser = std::optional<Number> (*)(std::string_view);

template <class Number>
Number ParseOrThrow(std::string_view text, Parser<Number> parse) {
  const std::optional<Number> number = parse(text);
  if (!number) throw Error("'{}' is not a number", text);
  return *number;
}

template <class Number>
std::vector<Number> ParseList(std::string_view text, char delimiter, Parser<Number> parse) {
  std::vector<Number> numbers;
  // Empty text gives an empty list and never reaches the parser.
  if (text.empty()) return numbers;
  for (const std::string_view piece : Split(text, delimiter)) numbers.push_back(ParseOrThrow(piece, parse));
  return numbers;
}

template <class Number>
Number DrawFrom(std::span<const Number> range) {
  if (range.size() < 2) return range.empty() ? 0 : range.front();
  static std::minstd_rand generator(std::random_device{}());
  // 2^24 steps: a float holds every whole number up to there exactly. Both ends can be drawn, so
  // the share can be exactly 0 or 1.
  constexpr int kSteps = 1 << 24;
  const float share = static_cast<float>(std::uniform_int_distribution(0, kSteps)(generator)) / kSteps;
  // The ends are narrowed to float, so a draw from doubles has only float precision.
  return std::lerp(static_cast<float>(range[0]), static_cast<float>(range[1]), share);
}

}  // namespace

std::string TarnUtils::GetCMStrByFloat(float num) { return std::to_string(Saturate(num * kHundredths)); }

float TarnUtils::GetFloatByCMStr(std::string_view num) { return ParseOrThrow(num, &ParseFloat) * 0.01f; }

std::string TarnUtils::FormatPos(Vector3 vPos, std::string_view delimiter) {
  // The position x 1, y 2, z 3 with a comma becomes "100,300,200".
  return fmt::format("{1}{0}{2}{0}{3}", delimiter, GetCMStrByFloat(vPos.x), GetCMStrByFloat(vPos.z),
                     GetCMStrByFloat(vPos.y));
}

Vector3 TarnUtils::GetPosFromStr(std::string_view posStr, char indent) {
  if (posStr.empty()) return {};
  const std::vector<std::string_view> pieces = Split(posStr, indent);
  // A wrong number of pieces is logged but does not end the call. With more than three, the first
  // three are used.
  if (pieces.size() != 3) EngineLog::Error(fmt::format("GetPosFromStr error posStr = {}", posStr));
  const auto piece = [&](int index) { return ParseOrThrow(ElementAt(pieces, index), &ParseFloat); };
  // The last two pieces change places again: "100,300,200" gives back x 1, y 2, z 3.
  return Vector3(piece(0), piece(2), piece(1)) / kHundredths;
}

Vector3 TarnUtils::GetPosFromCMStr(int x, int y, int z) { return Vector3(x, z, y) / kHundredths; }

Vector3 TarnUtils::GetEulerAngles(int value) {
  // Faces count against the yaw, starting from 90 degrees: 255 gives 90, 204 gives 51 * 360 / 255
  // + 90 = 162, and 0 gives 450, a full turn past face 255.
  return {0, (kFaces - static_cast<float>(value)) * 360 / kFaces + 90, 0};
}

int TarnUtils::GetFaceFromEulerAngles(Vector3 eulerAngle) {
  const int64_t steps = Saturate(eulerAngle.y * kFaces / 360 - kQuarterTurnInFaces);
  // Adding 255 before the remainder lifts small negative counts: a yaw of 0 gives -63, which wraps
  // to 192, and so face 63. For counts of -255 or more the result lies in 1 to 255, so face 0
  // never comes back as 0.
  return kFaces - static_cast<int>((steps + kFaces) % kFaces);
}

Quaternion TarnUtils::GetRotationFromFace(uint8_t value) { return RotationFromEuler(GetEulerAngles(value)); }

int TarnUtils::GetFaceFromRotation(Quaternion q) { return GetFaceFromEulerAngles(EulerFromRotation(q)); }

bool TarnUtils::CheckOnNavMesh(Transform& go, bool modifyNameOnCheckFail) {
  const std::optional<Vector3> point = NavMesh::SamplePosition(go.GetPosition(), kNavMeshReach);
  if (point) go.SetPosition(*point);
  if (modifyNameOnCheckFail) {
    // Looking for the flag first keeps repeated failures from adding it twice, and lets a later
    // success take it off again.
    const bool flagged = go.GetName().ends_with(outNavmeshFlag);
    if (point && flagged) go.SetName(ReplaceAll(go.GetName(), outNavmeshFlag, ""));
    if (!point && !flagged) go.SetName(go.GetName() + std::string(outNavmeshFlag));
  }
  return point.has_value();
}

std::vector<int> TarnUtils::StringToIntArray(std::string_view arrayStr, char delimeter) {
  return ParseList(arrayStr, delimeter, &ParseInt);
}

std::vector<float> TarnUtils::StringToFloatArray(std::string_view arrayStr, char delimeter) {
  return ParseList(arrayStr, delimeter, &ParseFloat);
}

std::vector<double> TarnUtils::StringToDoubleArray(std::string_view arrayStr, char delimeter) {
  return ParseList(arrayStr, delimeter, &ParseDouble);
}

void TarnUtils::walk(Holon& o, const std::function<void(Holon&)>& f) {
  f(o);
  // The child count is read anew for each step, and the object is checked before its transform is
  // touched, because `f` may have destroyed it or changed its children.
  for (int i = 0; !o.IsDestroyed() && i < o.GetTransform()->GetChildCount(); ++i) {
    walk(*o.GetTransform()->GetChild(i)->GetHolon(), f);
  }
}

Holon* TarnUtils::FindHolon(Holon& parent, std::string_view name) {
  Holon* found = nullptr;
  parent.Walk([&](Holon& holon) {
    // Testing `found` as well keeps the first match, even if another object is visited after it.
    // Without a match the result is null.
    if (!found && holon.GetName() == name) found = &holon;
    return !found;
  });
  return found;
}

Shader* TarnUtils::FindShader(std::string_view name) { return Shader::Find(name); }

float TarnUtils::RandomIn(std::span<const float> range) { return DrawFrom(range); }
double TarnUtils::RandomIn(std::span<const double> range) { return DrawFrom(range); }

std::strong_ordering TarnUtils::CompareObj(const Object& lhs, const Object& rhs) {
  const auto byName = lhs.GetName() <=> rhs.GetName();
  // The instance id separates objects of the same name, so that sorting them gives a definite
  // order.
  return byName != 0 ? byName : lhs.GetInstanceId() <=> rhs.GetInstanceId();
}

}  // namespace lantern
