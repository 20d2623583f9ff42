/*
 * Moves, turns and aims a transform, and converts coordinates between its space and the world's.
 * Small functions do the work, and the two blocks at the end bind them, often several under one
 * script name that differ in their arguments. Overloads with loose x, y and z build a vector and
 * call the same functions; Translate calls end in TranslateAlong and Rotate calls in Turn.
 */
#include "ui_bridge/layout/transform_motion.h"

#include "engine/math/rotation.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

// An unknown code is own space for a translation, but world space for a rotation.
enum class Space { World = 0, Own = 1 };

// Without axes the step is along the world's; with them it is turned by their rotation but not
// scaled. If the axes have made a half turn about y, (1, 0, 0) moves by (-1, 0, 0).
void TranslateAlong(Transform& self, Vector3 by, Transform* axes) {
  self.SetPosition(self.GetPosition() + (axes ? axes->GetRotation() * by : by));
}

void TranslateIn(Transform& self, Vector3 by, Space space) {
  TranslateAlong(self, by, space == Space::World ? nullptr : &self);
}

// Quaternion products depend on order: own space multiplies on the right of the local rotation,
// the world on the left of the world rotation.
void Turn(Transform& self, Quaternion turn, Space space) {
  space == Space::Own ? self.SetLocalRotation(self.GetLocalRotation() * turn)
                      : self.SetRotation(turn * self.GetRotation());
}

void RotateByAngles(Transform& self, Vector3 degrees, Space space) {
  Turn(self, RotationFromEuler(degrees), space);
}

void RotateAboutAxis(Transform& self, Vector3 axis, float degrees, Space space) {
  Turn(self, RotationAroundAxis(axis, degrees), space);
}

void RotateAround(Transform& self, Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = RotationAroundAxis(axis, degrees);
  // Swings the offset from the point: from (2, 0, 0), a half turn about y around the origin leads
  // to (-2, 0, 0). The call below then turns the transform itself by the same rotation.
  self.SetPosition(point + turn * (self.GetPosition() - point));
  Turn(self, turn, Space::World);
}

void LookAtPoint(Transform& self, Vector3 point, Vector3 up) {
  // At the very point there is no direction to look in, so the rotation is kept.
  if (point != self.GetPosition()) self.SetRotation(LookRotation(point - self.GetPosition(), up));
}

void LookAtTarget(Transform& self, Transform* target, Vector3 up) {
  if (target) LookAtPoint(self, target->GetPosition(), up);
}

void SetPositionAndRotation(Transform& self, Vector3 position, Quaternion rotation) {
  self.SetPosition(position);
  self.SetRotation(rotation);
}

Vector3 PointToWorld(Transform& self, Vector3 point) { return self.TransformPoint(point); }
Vector3 PointToLocal(Transform& self, Vector3 point) { return self.InverseTransformPoint(point); }
// The fourth component 0 leaves out the translation, while scale still counts; the directions
// below use the rotation alone and keep their length.
Vector3 VectorToWorld(Transform& self, Vector3 vector) { return self.GetLocalToWorld() * Vector4(vector, 0); }
Vector3 VectorToLocal(Transform& self, Vector3 vector) { return self.GetWorldToLocal() * Vector4(vector, 0); }
Vector3 DirectionToWorld(Transform& self, Vector3 direction) { return self.GetRotation() * direction; }
Vector3 DirectionToLocal(Transform& self, Vector3 direction) {
  return Inverse(self.GetRotation()) * direction;
}

template <auto kConvert>
void AddConversion(BridgeClass& bridge, std::string_view word) {
  // Puts two overloads under one word: one takes a vector, the other three numbers.
  bridge.Operation(word, kConvert).Operation(word, [](Transform& self, float x, float y, float z) {
    return kConvert(self, {x, y, z});
  });
}

}  // namespace

// constinit matters: the static initializer of the rectangle transform's bridge reads this block
// from another source file, and the order between files is not fixed.
constinit const BridgeClass::Block kMotion = [](BridgeClass& bridge) {
  // Static, so that the lambdas below can use it without a capture.
  static const Vector3 kWorldUp(0, 1, 0);
  bridge.Operation("SetPositionAndRotation", &SetPositionAndRotation)
      .Operation("Translate", &TranslateAlong)
      .Operation("Translate", &TranslateIn, Defaults(Space::Own))
      .Operation("Translate",
                 [](Transform& self, float x, float y, float z, Transform* axes) {
                   TranslateAlong(self, {x, y, z}, axes);
                 })
      .Operation(
          "Translate",
          [](Transform& self, float x, float y, float z, Space space) {
            TranslateIn(self, {x, y, z}, space);
          },
          Defaults(Space::Own))
      .Operation("Rotate",
                 [](Transform& self, Vector3 degrees) { RotateByAngles(self, degrees, Space::Own); })
      .Operation("Rotate", &RotateAboutAxis, Defaults(Space::Own))
      .Operation(
          "Rotate",
          [](Transform& self, float x, float y, float z, Space space) {
            RotateByAngles(self, {x, y, z}, space);
          },
          Defaults(Space::Own))
      .Operation("RotateAround", &RotateAround)
      .Operation("LookAt", [](Transform& self, Vector3 point) { LookAtPoint(self, point, kWorldUp); })
      .Operation("LookAt", [](Transform& self, Transform* target) { LookAtTarget(self, target, kWorldUp); })
      .Operation("LookAt", &LookAtPoint)
      .Operation("LookAt", &LookAtTarget);
};

constinit const BridgeClass::Block kSpaceConversions = [](BridgeClass& bridge) {
  AddConversion<&PointToWorld>(bridge, "TransformPoint");
  AddConversion<&PointToLocal>(bridge, "InverseTransformPoint");
  AddConversion<&VectorToWorld>(bridge, "TransformVector");
  AddConversion<&VectorToLocal>(bridge, "InverseTransformVector");
  AddConversion<&DirectionToWorld>(bridge, "TransformDirection");
  AddConversion<&DirectionToLocal>(bridge, "InverseTransformDirection");
};

}  // namespace lantern
