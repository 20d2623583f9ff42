/*
 * Draws each frame from one collected draw list: first the cameras that have a target texture,
 * then the others onto the screen by depth, and the overlays last. The session holds the batcher,
 * list and counts that these passes share, and exists from Start to Stop. DrawFrame uses it
 * unchecked, so Start must come first, while DrawToTexture and the getters do nothing or return
 * defaults without it.
 */
#include "engine/render/graphics.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/render/batcher.h"
#include "engine/render/camera.h"
#include "engine/render/color_storage.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer_profile.h"

namespace lantern {
namespace {

struct Session {
  Batcher batcher;
  DrawList list;
  std::vector<Camera*> cameras;
  Batcher::Counts counts;
  int64_t submissionOfLastFrame = -1;
  // Asked for once, since each question waits for the render thread.
  std::optional<GraphicsDeviceInfo> deviceInfo;
};

std::unique_ptr<Session> session;

float SaturationOf(const Camera& camera) {
  const auto* curves = camera.GetHolon()->GetComponent<ColorCurves>();
  return curves && curves->IsEnabled() ? curves->GetSaturation() : 1;
}

// The clear does not pass through the batcher, so the camera's saturation is applied here. At 0,
// pure red becomes a grey of 0.299; at 2, unclamped, its red rises to 1.701 and its green falls to
// -0.299.
Color BackgroundOf(const Camera& camera) {
  const Color color = camera.GetBackgroundColor();
  const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  return LerpUnclamped(Color{luma, luma, luma, color.a}, color, SaturationOf(camera));
}

void DrawCamera(const Camera& camera, RenderTarget& target) {
  session->batcher.Begin(target, camera.GetWorldToScreen(), SaturationOf(camera));
  session->list.DrawWorld(camera, session->batcher);
  session->batcher.End();
}

void DrawIntoTexture(const Camera& camera) {
  RenderTarget& target = camera.GetTargetTexture()->GetTarget();
  const Color color = BackgroundOf(camera);
  // Colour is multiplied by alpha: white at alpha 0.5 clears to 0.5 in all four channels.
  target.Start({color.r * color.a, color.g * color.a, color.b * color.a, color.a});
  DrawCamera(camera, target);
  target.Finish();
}

// Inserts each camera before the first of greater depth, so equal depths keep the order of
// Camera::All. The span views the session's vector and is good until the next call.
std::span<Camera* const> CamerasByDepth() {
  std::vector<Camera*>& cameras = session->cameras;
  cameras.clear();
  for (Camera* camera : Camera::All()) {
    const auto later =
        std::ranges::find_if(cameras, [&](Camera* other) { return other->GetDepth() > camera->GetDepth(); });
    cameras.insert(later, camera);
  }
  return cameras;
}

std::string ReadText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

int ReadInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

}  // namespace

void Graphics::Start() {
  // The profile is chosen before ColorStorage::Detect, which depends on it.
  RendererProfile::Choose(RenderQueue::Call([] {
    glDisable(GL_DITHER);
    return ReadText(GL_RENDERER);
  }));
  RenderQueue::Call([] { ColorStorage::Detect(); });
  session = std::make_unique<Session>();
}

void Graphics::Stop() {
  // The session goes before ForgetAll, since any GL object destroyed after that call no longer
  // records its deletion.
  session.reset();
  GlObject::ForgetAll();
  RenderQueue::Finish();
  ColorStorage::Forget();
  RendererProfile::Forget();
}

bool Graphics::IsRunning() { return session != nullptr; }

void Graphics::DrawFrame(RenderTarget& screen) {
  // A frame that nobody presented is handed over as the next begins, so that frames never pile up unrun.
  if (RenderQueue::GetSubmissionCount() == session->submissionOfLastFrame) RenderQueue::Submit();
  // Read after the submission above, so that an equal count at the next frame means that nothing
  // was submitted in between.
  session->submissionOfLastFrame = RenderQueue::GetSubmissionCount();
  session->list.Collect();
  const std::span<Camera* const> cameras = CamerasByDepth();
  for (const Camera* camera : cameras) {
    // Textures come before the screen, so that whatever shows them there has this frame's picture.
    if (camera->GetTargetTexture()) DrawIntoTexture(*camera);
  }

  // The lowest camera without a target texture gives the one screen clear; the backgrounds of
  // later ones are not used.
  const auto first = std::ranges::find(cameras, nullptr, &Camera::GetTargetTexture);
  Color background = first != cameras.end() ? BackgroundOf(**first) : Color::Black();
  background.a = 1;
  screen.Start(background);
  for (const Camera* camera : cameras) {
    if (!camera->GetTargetTexture()) DrawCamera(*camera, screen);
  }

  // Saturation 1 keeps the cameras' colour curves off the overlays.
  session->batcher.Begin(screen, Matrix4x4(), 1);
  session->list.DrawOverlays(session->batcher);
  session->batcher.End();
  screen.Finish();
  session->counts = session->batcher.TakeCounts();
}

void Graphics::DrawToTexture(Camera& camera) {
  if (!session || !camera.GetTargetTexture()) return;
  session->list.Collect();
  DrawIntoTexture(camera);
}

int Graphics::GetDrawCallCount() { return session ? session->counts.drawCalls : 0; }

int Graphics::GetBatchCount() { return session ? session->counts.batches : 0; }

GraphicsDeviceInfo Graphics::GetDeviceInfo() {
  if (!session) return {};
  if (session->deviceInfo) return *session->deviceInfo;
  return session->deviceInfo.emplace(RenderQueue::Call([] {
    return GraphicsDeviceInfo{.name = ReadText(GL_RENDERER),
                              .vendor = ReadText(GL_VENDOR),
                              .version = ReadText(GL_VERSION),
                              .maxTextureSize = std::min(ReadInteger(GL_MAX_TEXTURE_SIZE), Texture::kMaxSize),
                              .maxCubemapSize = ReadInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE),
                              .maxRenderTargets = ReadInteger(GL_MAX_DRAW_BUFFERS)};
  }));
}

}  // namespace lantern
