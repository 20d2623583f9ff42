/*
 * Checks the arithmetic of movement: angles and points mapped to numbered directions, and forces
 * that return a speed for each time step. The direction helpers must undo one another, so a step,
 * its angle and its mirror all lead back to the same direction.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "world/motion/action_direction.h"
#include "world/motion/forces.h"

namespace lantern {
namespace {

using Util = ActionDirectionUtil;

TEST(Directions, AnglesFallIntoTheirSectors) {
  const struct {
    float deg;
    int eightWay, fourWay;
  } cases[] = {{22.5f, 3, 3}, {22.6f, 4, 3}, {135, 6, 5},    {240, 8, 2},     {247.5f, 8, 1}, {-90, 1, 1},
               {300, 2, 2},   {315, 2, 3},   {337.5f, 3, 3}, {-1e-10f, 3, 3}, {720, 3, 3},    {NAN, 5, 5}};
  for (const auto& [deg, eightWay, fourWay] : cases) {
    EXPECT_EQ(Util::GetDirection8(deg), eightWay) << deg;
    EXPECT_EQ(Util::GetDirection4(deg), fourWay) << deg;
  }
  // Two equal points have no angle between them; the answer is DOWN.
  EXPECT_EQ(Util::GetDirection8({3, 3}, {3, 3}), ActionDirection::DOWN);
  EXPECT_EQ(Util::GetDirection8RealPos({0, 0}, {10, -5}), ActionDirection::RIGHT);
}

TEST(Directions, StepsAnglesAndMirrorsAgree) {
  for (const int direction : Util::ALL_DIRECTIONS) {
    const Vector3 step = Util::GetVectorByDirection(direction);
    EXPECT_EQ(Util::GetDirection8({0, 0}, step), direction);
    EXPECT_EQ(Util::GetDirection8(Util::GetDegByDirection(direction)), direction);
    EXPECT_EQ(Util::GetVectorByDirection(Util::GetOppositeDirection(direction)), -step);
    EXPECT_EQ(Util::GetVectorByDirection(Util::GetCopyDirection(direction)),
              Vector3(std::abs(step.x), step.y, 0));
  }
}

TEST(Forces, FrictionBrakesEitherWayAndNeverReverses) {
  // The result is the mean speed over the step: falling from 0 to -2 gives -1.
  EXPECT_EQ(GravityForce({10, 0, 0}, {0, -2, 0}).UpdateSpeed(1), Vector3(10, -1, 0));

  FrictionForce slide({4, -4, 4}, {-2, 2, -10});
  // On x, 4 slows to 2, with a mean of 3, and then to 0, with a mean of 1. On z, 4 - 10 would
  // reverse the motion, so that axis gives 0.
  EXPECT_EQ(slide.UpdateSpeed(1), Vector3(3, -3, 0));
  EXPECT_EQ(slide.UpdateSpeed(1), Vector3(1, -1, 0));
  EXPECT_TRUE(slide.stoped());
  EXPECT_EQ(slide.UpdateSpeed(1), Vector3());
}

}  // namespace
}  // namespace lantern
