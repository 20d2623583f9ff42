// Building and reading rotations. Angles are degrees; Euler angles apply z, then x, then y.
#pragma once

#include "engine/math/types.h"

namespace lantern {

Quaternion RotationFromEuler(Vector3 degrees);
// Each angle lies in [0, 360).
Vector3 EulerFromRotation(Quaternion rotation);

// A direction without length gives the identity in each of these.
Quaternion RotationAroundAxis(Vector3 axis, float degrees);
Quaternion RotationBetween(Vector3 from, Vector3 to);
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Quaternion Normalized(Quaternion rotation);

Quaternion Inverse(Quaternion rotation);
// A vector without length stays zero.
Vector3 Normalized(Vector3 vector);

}  // namespace lantern
