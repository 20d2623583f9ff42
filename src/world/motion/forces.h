// Uniformly accelerated motion, a step at a time, for things that are thrown or knocked back.
#pragma once

#include "engine/math/types.h"

namespace lantern {

class AForce {
 public:
  AForce() = default;
  AForce(Vector3 speed, Vector3 acceleration) : speed(speed), acceleration(acceleration) {}
  virtual ~AForce() = default;

  // Returns the displacement of the step.
  virtual Vector3 UpdateSpeed(float time);

  Vector3 speed;
  Vector3 acceleration;
};

// The acceleration is a gravity.
class GravityForce : public AForce {
 public:
  using AForce::AForce;
};

// The acceleration brakes, and each axis stops where it would reverse.
class FrictionForce : public AForce {
 public:
  using AForce::AForce;

  Vector3 UpdateSpeed(float time) override;
  bool stoped() const { return speed == Vector3(); }
};

}  // namespace lantern
