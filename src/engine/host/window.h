// The graphics context and what shows its picture: a window on the desktop, or nothing when headless.
#pragma once

#include <memory>
#include <optional>

#include "engine/host/screen.h"
#include "engine/render/frame_fences.h"
#include "engine/render/render_target.h"

struct SDL_Window;
union SDL_Event;

namespace lantern {

struct Options;

// The window, its events and SDL's video stay on the main thread; the context is current on the render
// thread, which swaps the buffers.
class Window {
 public:
  // Throws when there is no display, or no OpenGL ES 3.
  explicit Window(const Options& options);
  ~Window();

  // Passes what has happened on to Input and Application.
  void PollEvents();

  // Where to draw this frame, at the screen's present resolution: the window itself where the renderer
  // profile allows and the window has that size, else a target off screen that Present copies in.
  RenderTarget& BeginFrame();
  void Present();
  Bitmap Capture() const;

 private:
  // SDL's video subsystem, for as long as this lives.
  struct Video {
    explicit Video(bool headless);
    ~Video();
  };

  Screen::Device DescribeDevice(const Options& options) const;
  void FollowScreenSettings();
  void FollowTextEntry();
  void Dispatch(const SDL_Event& event);

  Vector2 GetSize() const;
  // In pixels, which differ from the size on displays that scale windows.
  Vector2 GetDrawableSize() const;
  // The largest part of the window that has the picture's shape.
  Rect GetPictureArea() const;
  // From the window's pixels, counted from the top, to the picture's, counted from the bottom.
  Vector2 ToPicture(Vector2 point) const;

  Video _video;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
  std::unique_ptr<void, void (*)(void*)> _context;
  RenderTarget _target;
  bool _headless;
  bool _mayWaitForDisplay;

  // Headless: what keeps the render thread from running ahead of the rasterizer.
  std::optional<FrameFences> _fences;

  // What SDL was last told.
  Vector2 _requestedSize;
  int _swapInterval = -1;
  std::optional<Rect> _caret;
};

}  // namespace lantern
