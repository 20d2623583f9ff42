// The physical limit of the renderer for the crowd scene: the quads of its last frame, drawn from a vertex
// buffer made once, with a plain textured shader, into a target of the screen's size, on the render thread
// and paced as the headless client paces its frames. Its picture passes the same check as the programs'
// pictures.
#include <GLES3/gl3.h>

#include "bench_host.h"
#include "crowd_scene.h"
#include "engine/render/frame_fences.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "plain_program.h"
#include "ratio.h"

namespace lantern {
namespace {

std::vector<Vector4> CrowdCorners(int units, int frame) {
  using namespace crowd;
  std::vector<Vector4> corners;
  const float poseLeft = static_cast<float>(Pose(frame)) / kPoses;
  for (int unit = 1; unit <= units; ++unit) {
    for (int part = 0; part < kParts; ++part) {
      const Feet corner = PartCorner(Place(unit, frame), part);
      for (Vector2 offset : {Vector2(0, 0), {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}}) {
        // y down on the screen; the sheet's rows, like the screen's, run from the bottom up.
        const Vector2 pixel = Vector2(corner.x, corner.y) + offset * Vector2(kPartSize);
        const Vector2 screen(pixel.x / kScreenWidth * 2 - 1, 1 - pixel.y / kScreenHeight * 2);
        corners.emplace_back(screen, poseLeft + offset.x / kPoses, 1 - offset.y);
      }
    }
  }
  return corners;
}

void ReadyQuads(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const int frame = crowd::FramesFor(units).last;
  const BenchHost host;
  const RenderTarget target = RenderTarget::OffScreen(crowd::kScreenWidth, crowd::kScreenHeight);
  target.Bind();
  const GlObject program = UsePlainProgram();
  const Ref<Texture> sheet = Texture::Create(crowd::Sheet());
  sheet->Bind();

  const std::vector<Vector4> corners = CrowdCorners(units, frame);
  const GlObject buffer(GlObject::Type::Buffer);
  RenderQueue::Call([&, id = buffer.GetId()] {
    glBindBuffer(GL_ARRAY_BUFFER, GlObject::NameOf(id));
    glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  });

  // Ended and handed over as the headless client ends its frames.
  FrameFences fences;
  const auto draw = [&] {
    RenderTarget::Clear(Color::Black());
    RenderQueue::Record([count = static_cast<GLsizei>(corners.size())] { DrawPlainCorners(count); });
    fences.EndFrame();
    RenderQueue::Submit();
  };
  draw();
  for (auto _ : state) draw();

  const std::string wrong = crowd::CheckLastFrame(target.ReadPixels(), units, frame);
  if (!wrong.empty()) state.SkipWithError(("the quads drew a wrong picture: " + wrong).c_str());
}
// As long as the client's timed frames of 1,000 units.
BENCHMARK(ReadyQuads)->Arg(1000)->MinTime(0.5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lantern
