// Coordinate texts, facing bytes, number lists and searches of the hierarchy.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/holon.h"

namespace lantern {

class Shader;

// Whatever parses a text throws for a malformed number.
class TarnUtils {
 public:
  static constexpr std::string_view outNavmeshFlag = "_IsOutNav";

  // Positions travel as whole hundredths of a unit, in the order x, z, y.
  static std::string GetCMStrByFloat(float num);
  static float GetFloatByCMStr(std::string_view num);
  static std::string FormatPos(Vector3 vPos, std::string_view delimiter);
  static Vector3 GetPosFromStr(std::string_view posStr, char indent);
  static Vector3 GetPosFromCMStr(int x, int y, int z);

  // A face is a yaw in 255 steps. A round trip may move it by one.
  static Vector3 GetEulerAngles(int value);
  static int GetFaceFromEulerAngles(Vector3 eulerAngle);
  static Quaternion GetRotationFromFace(uint8_t value);
  static int GetFaceFromRotation(Quaternion q);

  // Moves the object to the nearest walkable point. On request, the name of one that is too far off gets the
  // flag.
  static bool CheckOnNavMesh(Transform& go, bool modifyNameOnCheckFail);

  static std::vector<int> StringToIntArray(std::string_view arrayStr, char delimeter);
  static std::vector<float> StringToFloatArray(std::string_view arrayStr, char delimeter);
  static std::vector<double> StringToDoubleArray(std::string_view arrayStr, char delimeter);

  // Both go depth first, parents first, and take in inactive objects. `f` may change the hierarchy.
  static void walk(Holon& o, const std::function<void(Holon&)>& f);
  static Holon* FindHolon(Holon& parent, std::string_view name);
  static Shader* FindShader(std::string_view name);

  // The elements are chosen first, so `action` may change the list.
  template <class T>
  static void Traverse(const std::vector<T>& objList, auto predicate, auto action) {
    std::vector<T> chosen;
    std::ranges::copy_if(objList, std::back_inserter(chosen), predicate);
    std::ranges::for_each(chosen, action);
  }

  // Between the first two elements, both included; with fewer, the only one or 0.
  static float RandomIn(std::span<const float> range);
  static double RandomIn(std::span<const double> range);

  // By name, then in order of creation.
  static std::strong_ordering CompareObj(const Object& lhs, const Object& rhs);
};

}  // namespace lantern
