// The fixture of tests that look at what is drawn.
#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "engine/host/host.h"
#include "engine/host/input.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"
#include "support/test_files.h"

namespace lantern {

// Runs a headless host, so RunFrames draws. There is no camera until the test makes one, and the screen is
// black. Positions are pixels from the lower left. Input's Inject functions also work in a plain EngineTest.
class PixelTest : public EngineTest {
 protected:
  explicit PixelTest(int width = 320, int height = 240);

  // These three read the last frame.
  Bitmap Capture() const { return _host.Capture(); }
  Color32 PixelAt(int x, int y) const { return Capture().At(x, y); }
  void SaveScreenshot(const std::string& path) const;

  static Ref<Texture> SolidTexture(Color32 color, int width = 4, int height = 4);

  // Each runs a frame, and Click two.
  static void MoveMouse(Vector2 position);
  static void Press(Vector2 position);
  static void Release(Vector2 position);
  static void Click(Vector2 position);

 private:
  ScratchFolder _folder;
  Host _host;
};

// EXPECT_THAT(PixelAt(1, 2), IsColor(255, 0, 0)), allowing for rounding.
MATCHER_P3(IsColor, r, g, b, "") {
  return std::abs(arg.r - r) <= 2 && std::abs(arg.g - g) <= 2 && std::abs(arg.b - b) <= 2;
}

void PrintTo(const Color32& color, std::ostream* out);

}  // namespace lantern
