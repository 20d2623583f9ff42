/*
 * Drives a headless host with injected mouse input and hands its frames back as pictures. The
 * mouse helpers inject first and then run a frame, so the engine has handled the event when they
 * return.
 */
#include "support/pixel_test.h"

#include "engine/base/files.h"
#include "engine/render/image_file.h"

namespace lantern {

// _folder is declared before _host, so it exists when its path is passed here and is removed only
// after the host is gone.
PixelTest::PixelTest(int width, int height)
    : _host({.package = _folder.GetPath(),
             .data = _folder.GetPath(),
             .width = width,
             .height = height,
             .headless = true}) {}

void PixelTest::SaveScreenshot(const std::string& path) const {
  WriteFileAtomically(path, EncodePng(Capture()));
}

Ref<Texture> PixelTest::SolidTexture(Color32 color, int width, int height) {
  return Texture::Create(Bitmap(width, height, color));
}

void PixelTest::MoveMouse(Vector2 position) {
  Input::InjectMouseMove(position);
  RunFrames();
}

void PixelTest::Press(Vector2 position) {
  Input::InjectMouseMove(position);
  Input::InjectMouseButton(MouseButton::Left, true);
  RunFrames();
}

void PixelTest::Release(Vector2 position) {
  Input::InjectMouseMove(position);
  Input::InjectMouseButton(MouseButton::Left, false);
  RunFrames();
}

void PixelTest::Click(Vector2 position) {
  Press(position);
  Release(position);
}

// GoogleTest finds this by argument-dependent lookup and prints the channels as numbers in failure
// messages.
void PrintTo(const Color32& color, std::ostream* out) {
  *out << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

}  // namespace lantern
