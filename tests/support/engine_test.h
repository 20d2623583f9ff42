// The fixture of tests that run the engine inside the test program.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lantern {

// Fails on an error in the engine's log that the test did not take, and leaves an empty scene behind.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  static void RunFrames(int count = 1, double seconds = 1.0 / 60);
  // The errors logged since the last call.
  std::vector<std::string> TakeErrors();

 private:
  std::vector<std::string> _errors;
};

}  // namespace lantern
