/*
 * Opens an SDL window with an OpenGL ES context, hands the context to the render thread and
 * carries each frame to the display. BeginFrame follows the screen and text entry settings and
 * picks the target to draw into; Present then copies that target to the window if needed, records
 * the swap and submits the frame. Headless, there is no swap, and fences mark the end of a frame
 * instead. The remaining methods convert between the window's coordinates, which start at the top,
 * and the picture's, which start at the bottom.
 */
#include "engine/host/window.h"

#include <algorithm>
#include <string>

#include <SDL.h>
#include <glm/common.hpp>

#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/host/options.h"
#include "engine/host/pinned_modules.h"
#include "engine/render/graphics.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer_profile.h"

namespace lantern {
namespace {

SDL_Window* OpenWindow(const Options& options) {
  // SDL reads these attributes when it creates the window and the context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // For masks, where the renderer profile draws into the window.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // Headless, the window is a surface off screen that frames may be drawn into as well.
  SDL_Window* window =
      SDL_CreateWindow(Application::kProductName.data(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) throw Error("cannot open a window: {}", SDL_GetError());
  return window;
}

}  // namespace

Window::Video::Video(bool headless) {
  // Override priority wins even over a driver named in the environment.
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // The host takes SIGINT and SIGTERM itself, to end a client that a script holds up.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Otherwise SDL would report a finger as a mouse too, and one touch would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also counts as a click in it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw Error("cannot reach the display: {}", SDL_GetError());
  // Left to itself, SDL falls back to drawing where nobody sees it.
  if (!headless && !SDL_GetHint(SDL_HINT_VIDEODRIVER) &&
      SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
    // The destructor does not run for a constructor that throws, so SDL is shut down here.
    SDL_Quit();
    throw Error("there is no display; use --headless to run without one");
  }
}

Window::Video::~Video() { SDL_Quit(); }

Window::Window(const Options& options)
    : _video(options.headless),
      _window(OpenWindow(options), &SDL_DestroyWindow),
      _context(SDL_GL_CreateContext(_window.get()), &SDL_GL_DeleteContext),
      _headless(options.headless),
      _mayWaitForDisplay(!options.fixedStep),
      _requestedSize(options.width, options.height) {
  if (!_context) throw Error("cannot start OpenGL ES 3: {}", SDL_GetError());
  PinLoadedModules();
  // SDL may start with text input on; it stays off until a caret is set.
  SDL_StopTextInput();
  Screen::Reset(DescribeDevice(options));
  // The context moves to the render thread.
  SDL_GL_MakeCurrent(_window.get(), nullptr);
  // A context can be current on only one thread, hence the release above. The functions hold raw
  // pointers, so the queue must stop before the window and context are destroyed.
  RenderQueue::Start(
      [window = _window.get(), context = _context.get()] { SDL_GL_MakeCurrent(window, context); },
      [window = _window.get()] {
        SDL_GL_MakeCurrent(window, nullptr);
        // SDL frees what it keeps for a thread by itself only on the threads that it made.
        SDL_TLSCleanup();
      });
  try {
    Graphics::Start();
  } catch (...) {
    // A throw here skips the destructor, yet the render thread must end before the members take
    // the context and window away.
    RenderQueue::Stop();
    throw;
  }
  if (_headless) _fences.emplace();
}

// The fences and graphics go while the render queue still runs. The context and window are
// members, so they outlast this body.
Window::~Window() {
  _fences.reset();
  Graphics::Stop();
  RenderQueue::Stop();
}

Screen::Device Window::DescribeDevice(const Options& options) const {
  Screen::Device device{options.width, options.height};
  // Headless keeps the default refresh rate and dpi, as a display that reports nothing usable does
  // below.
  if (_headless) return device;
  const int display = SDL_GetWindowDisplayIndex(_window.get());
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    device.refreshRate = mode.refresh_rate;
  float dpi = 0;
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) device.dpi = dpi;
  return device;
}

RenderTarget& Window::BeginFrame() {
  if (!_headless) {
    FollowScreenSettings();
    FollowTextEntry();
  }

  const int width = Screen::GetWidth(), height = Screen::GetHeight();
  // Drawing straight into the window needs a drawable of exactly the picture's size; otherwise the
  // picture is drawn off screen and scaled by Present.
  const bool intoWindow =
      !RendererProfile::Current().drawsWindowOffScreen && GetDrawableSize() == Vector2(width, height);
  // The target is kept from frame to frame and replaced only when its size or kind changes.
  if (_target.GetWidth() != width || _target.GetHeight() != height || _target.IsWindow() != intoWindow) {
    _target = intoWindow ? RenderTarget::ForWindow(width, height) : RenderTarget::OffScreen(width, height);
  }
  return _target;
}

void Window::Present() {
  if (_headless) {
    _fences->EndFrame();
  } else {
    if (!_target.IsWindow()) _target.CopyToWindow(GetPictureArea());
    RenderQueue::Record([window = _window.get()] { SDL_GL_SwapWindow(window); });
  }
  RenderQueue::Submit();
}

Bitmap Window::Capture() const {
  Bitmap picture = _target.ReadPixels();
  // Makes the picture opaque whatever alpha the drawing left.
  for (Color32& pixel : picture.pixels) pixel.a = 255;
  return picture;
}

void Window::FollowScreenSettings() {
  const Vector2 size = Screen::IsFullScreen() ? Vector2(Screen::GetDeviceWidth(), Screen::GetDeviceHeight())
                                              : Screen::GetSize();
  // Asks only when the wanted size changes, so a window that the player has resized is not pulled
  // back every frame.
  if (std::exchange(_requestedSize, size) != size)
    SDL_SetWindowSize(_window.get(), Saturate(size.x), Saturate(size.y));

  // At a fixed step the swap does not wait for the display, whatever the VSync count.
  const int interval = _mayWaitForDisplay ? Screen::GetVSyncCount() : 0;
  if (std::exchange(_swapInterval, interval) != interval)
    RenderQueue::Record([interval] { SDL_GL_SetSwapInterval(interval); });

  // SDL ignores a request that changes nothing.
  Screen::GetSleepTimeout() == Screen::kNeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::FollowTextEntry() {
  const std::optional<Rect> caret = Input::GetTextEntryCaret();
  if (caret == _caret) return;
  if (caret) {
    const Rect area = GetPictureArea();
    const float scale = area.height / Screen::GetHeight();
    // SDL counts from the top, so the caret's upper edge is subtracted from the window's height.
    // In a 720 high window at scale 1, a caret at y 100 with height 20 gets 720 - 120 = 600.
    const SDL_Rect box{Saturate(area.x + caret->x * scale),
                       Saturate(GetSize().y - area.y - caret->Max().y * scale),
                       Saturate(caret->width * scale), Saturate(caret->height * scale)};
    SDL_SetTextInputRect(&box);
    // Only when entry begins; a caret that merely moves updates the rectangle.
    if (!_caret) SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  _caret = caret;
}

Vector2 Window::GetDrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(_window.get(), &width, &height);
  return Vector2(width, height);
}

Vector2 Window::GetSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window.get(), &width, &height);
  return Vector2(width, height);
}

// Fits the picture into the window at one scale and centers it. A 1280 × 720 picture in a 640 ×
// 480 window has scales 0.5 and 0.67; the smaller gives 640 × 360 at (0, 60), with bars of 60
// above and below.
Rect Window::GetPictureArea() const {
  const Vector2 window = GetSize();
  const Vector2 scales = window / Screen::GetSize();
  const Vector2 size = glm::round(Screen::GetSize() * std::min(scales.x, scales.y));
  const Vector2 corner = glm::floor((window - size) / 2.0f);
  return Rect::FromCorners(corner, corner + size);
}

// Flips y, then undoes that fit: there, the window point (320, 240) becomes (640, 360), the
// picture's center. A point on a bar gives a position outside the picture.
Vector2 Window::ToPicture(Vector2 point) const {
  const Rect area = GetPictureArea();
  return (Vector2(point.x, GetSize().y - point.y) - area.Min()) * Screen::GetSize() / area.Size();
}

}  // namespace lantern
