#include "world/motion/forces.h"

namespace lantern {

Vector3 AForce::UpdateSpeed(float time) {
  const Vector3 displacement = speed * time + 0.5f * acceleration * time * time;
  speed += acceleration * time;
  return displacement;
}

Vector3 FrictionForce::UpdateSpeed(float time) {
  if (stoped()) return {};
  const Vector3 before = speed;
  Vector3 displacement = AForce::UpdateSpeed(time);
  for (int axis = 0; axis < 3; ++axis) {
    // An axis at rest stays at rest: friction starts no motion.
    if (speed[axis] * before[axis] <= 0) speed[axis] = 0;
    if (displacement[axis] * before[axis] <= 0) displacement[axis] = 0;
  }
  return displacement;
}

}  // namespace lantern
