// The renderer as a whole: drawing a frame, and facts about the graphics device.
#pragma once

#include <string>

namespace lantern {

class Camera;
class RenderTarget;

struct GraphicsDeviceInfo {
  std::string name;
  std::string vendor;
  std::string version;
  int maxTextureSize = 0;
  int maxCubemapSize = 0;
  int maxRenderTargets = 0;
};

// Without a graphics context nothing is drawn, and the rest of the engine works as usual.
class Graphics {
 public:
  // For the host, once its context is current and before it goes.
  static void Start();
  static void Stop();
  static bool IsRunning();

  // Cameras with a texture, then the other cameras, then the overlays.
  static void DrawFrame(RenderTarget& screen);
  static void DrawToTexture(Camera& camera);

  // Of the last frame: the GL draw calls, and the batches that they drew, each of which the renderer profile
  // may send in several calls.
  static int GetDrawCallCount();
  static int GetBatchCount();
  // Empty without a context.
  static GraphicsDeviceInfo GetDeviceInfo();
};

}  // namespace lantern
