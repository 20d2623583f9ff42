/*
 * Measures a frame of moving sprites against the same number of quads drawn from a ready vertex
 * buffer with a plain shader. Crowd builds its scene once, and its Step moves everything, runs one
 * frame and waits for the drawing, so SpriteCrowd times whole frames. PlainQuads fills its buffer
 * and sets the GL state once, then only clears and draws. The targets at the end find both by
 * their row names, so a changed name or argument must be changed there too.
 */
#include <GLES3/gl3.h>

#include "bench_host.h"
#include "engine/base/frame.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "plain_program.h"
#include "ratio.h"

namespace lantern {
namespace {

constexpr int kParts = 3;
constexpr int kPoses = 8;
constexpr int kPartSize = 48;

// Scattered over the screen, off the pixel grid, and further along in each frame.
Vector2 PlaceOf(int unit, int frame) {
  // The remainder leaves room for a whole part: x is at most the width - 49 + 0.3, so a quad of 48
  // pixels ends 0.7 pixels inside the screen. The screen must be larger than a part on both sides.
  return {(unit * 373 + frame) % (Screen::GetWidth() - kPartSize) + 0.3f,
          (unit * 211 + frame) % (Screen::GetHeight() - kPartSize) + 0.6f};
}

Ref<Texture> MakeSheet(Color32 color) {
  return Texture::Create(Bitmap(kPoses * kPartSize, kPartSize, color));
}

// Units of three parts from one split-alpha sheet, which move and change their pose and depth in every frame.
class Crowd {
 public:
  explicit Crowd(int units) {
    const Ref<Texture> sheet = MakeSheet({200, 100, 50, 255});
    const Ref<Texture> alpha = MakeSheet({128, 128, 128, 255});
    const Ref<Material> material = Material::Create(Shader::Find(Shader::kSheet));
    for (float pose = 0; pose < kPoses; ++pose) {
      _poses.push_back(Sprite::Create(*sheet, {pose * kPartSize, 0, kPartSize, kPartSize}, {}, 1));
    }
    // A new unit begins at each third part, so the parts of unit u lie at u * 3 to u * 3 + 2,
    // which Step relies on: i = 7 is part 1 of unit 2.
    for (int i = 0; i < units * kParts; ++i) {
      if (i % kParts == 0) _units.push_back(Holon::Create("unit")->GetTransform());
      _parts.push_back(Holon::Create("part", _units.back())->AddComponent<SpriteRenderer>());
      _parts.back()->SetMaterial(material.Get());
      // Every part shares one material and one pair of textures, without which the target of a
      // single batch could not be expected.
      _parts.back()->Values().alphaTexture = alpha;
    }
  }

  void Step() {
    ++_frame;
    for (int unit = 0; unit < std::ssize(_units); ++unit) {
      const Vector2 place = PlaceOf(unit, _frame);
      _units[unit]->SetLocalPosition({place, 0});
      for (int part = 0; part < kParts; ++part) {
        // No sprite keeps its pose from one frame to the next: unit 5 shows pose 1 in frame 4 and
        // pose 2 in frame 5.
        _parts[unit * kParts + part]->SetSprite(_poses[(unit + _frame) % kPoses].Get());
        // A unit with a smaller y gets a higher order, and its parts follow each other in steps of
        // one. As y changes with each frame, so does the order.
        _parts[unit * kParts + part]->SetSortingOrder(part - Saturate(place.y));
      }
    }
    RunFrame(1.0 / 60);
    WaitUntilDrawn();
  }

 private:
  std::vector<Ref<Sprite>> _poses;
  std::vector<Transform*> _units;
  std::vector<SpriteRenderer*> _parts;
  int _frame = 0;
};

void SpriteCrowd(benchmark::State& state) {
  const BenchHost host;
  Camera::CreateMain()->GetTransform()->SetPosition({Screen::GetSize() / 2.0f, 0});
  Crowd crowd(static_cast<int>(state.range(0)));
  // The first frame runs untimed, so that work done only once stays out of the figure.
  crowd.Step();
  for (auto _ : state) crowd.Step();

  // Counted over one more frame outside the timed loop, and for this thread only: what the render
  // thread allocates is not included.
  const size_t before = AllocationCount();
  crowd.Step();
  const size_t allocations = AllocationCount() - before;
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["drawCalls"] = Graphics::GetDrawCallCount();
  state.counters["batches"] = Graphics::GetBatchCount();
}
// Timed by the clock, since this thread's CPU time would miss the work of the render thread.
BENCHMARK(SpriteCrowd)->Arg(100)->Arg(1000)->UseRealTime();

// The crowd's quads, from a ready vertex buffer with a plain textured shader.
void PlainQuads(benchmark::State& state) {
  const BenchHost host;
  const RenderTarget target = RenderTarget::OffScreen(Screen::GetWidth(), Screen::GetHeight());
  const GlObject program = UsePlainProgram();
  // The alpha of 128 matches the grey of the crowd's separate alpha sheet.
  const Ref<Texture> sheet = MakeSheet({200, 100, 50, 128});
  sheet->Bind();

  std::vector<Vector4> corners;
  for (int i = 0; i < state.range(0) * kParts; ++i) {
    for (Vector2 corner : {Vector2(0, 0), {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}}) {
      const Vector2 pixel = PlaceOf(i / kParts, 0) + corner * Vector2(kPartSize);
      // Pixel 0 becomes -1 and the screen's far edge 1. The pose picks an eighth of the sheet:
      // unit 9 has pose 1, from 0.125 to 0.25.
      corners.emplace_back(pixel / Screen::GetSize() * 2.0f - 1.0f, (i / kParts % kPoses + corner.x) / kPoses,
                           corner.y);
    }
  }
  const GlObject buffer(GlObject::Type::Buffer);
  // This state stays set for all later draws, which bind nothing themselves.
  RenderQueue::Call([&, id = buffer.GetId()] {
    glBindBuffer(GL_ARRAY_BUFFER, GlObject::NameOf(id));
    glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  });

  // Each waits for the last one to be drawn as it begins, as the sprites' frames do.
  const auto draw = [&] {
    WaitUntilDrawn();
    RenderTarget::Clear(Color::Black());
    RenderQueue::Record([count = static_cast<GLsizei>(corners.size())] {
      DrawPlainCorners(count);
      glFlush();
    });
  };
  draw();
  for (auto _ : state) draw();
}
BENCHMARK(PlainQuads)->Arg(1000)->UseRealTime();

const Ratio kAgainstPlain("A frame of 3,000 moving sprites, against the same quads drawn plainly",
                          "SpriteCrowd/1000", "PlainQuads/1000", 1.5);
// Ten times the sprites may take twelve times as long, a fifth more than linear growth.
const Ratio kScaling("A frame of 3,000 moving sprites, against 300", "SpriteCrowd/1000", "SpriteCrowd/100",
                     12);
const Limit kAllocations("Allocations in a frame of 3,000 moving sprites", "SpriteCrowd/1000", "allocations",
                         0);
const Limit kBatches("Batches for 3,000 sprites of one sheet", "SpriteCrowd/1000", "batches", 1);

}  // namespace
}  // namespace lantern
