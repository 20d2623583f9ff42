/*
 * Measures a UI screen of many images and labels when nothing on it changes, when one label
 * changes and when all of it is rebuilt. Each benchmark builds its own screen, which brings up a
 * headless host and runs a few frames, so that the timed loop starts after the first builds. The
 * targets beside the benchmarks find their figures by benchmark and counter name.
 */
#include <filesystem>

#include "../tests/support/ui_scene.h"
#include "engine/base/frame.h"
#include "engine/host/host.h"
#include "engine/reflect/describe.h"
#include "engine/render/graphics.h"
#include "engine/ui/graphics/mesh_effect.h"
#include "ratio.h"

namespace lantern {
namespace {

constexpr double kStep = 1.0 / 60;

// Item slots on a headless screen: each an image from one atlas, with a label on it.
class SlotScreen {
 public:
  // Slots fill rows of 40 at a pitch of 28: slot 41 is in column 1 of row 1, at (28, 28). A
  // thousand slots span 1120 by 700.
  explicit SlotScreen(int slots) {
    const Ref<Texture> atlas = Texture::Create(Bitmap(64, 32, {40, 60, 90, 255}));
    const Ref<Sprite> sprites[] = {Sprite::Create(*atlas, {0, 0, 32, 32}),
                                   Sprite::Create(*atlas, {32, 0, 32, 32})};
    Canvas* canvas = AddCanvas();
    for (int i = 0; i < slots; ++i) {
      const Vector2 corner = Vector2(i % 40, i / 40) * 28.0f;
      Image* slot = AddImage(canvas, {corner.x, corner.y, 26, 26});
      slot->SetSprite(sprites[i % 2].Get());
      labels.push_back(AddLabel(slot, {0, 0, 26, 26}, std::to_string(i), 10));
      graphics.insert(graphics.end(), {slot, labels.back()});
    }
    for (int frame = 0; frame < 3; ++frame) RunFrame(kStep);
  }

  std::vector<Graphic*> graphics;
  std::vector<Text*> labels;

 private:
  // The host is built from this folder, so the folder must stay declared before it. Both exist
  // before the constructor's body creates the first texture.
  const std::string _folder = std::filesystem::temp_directory_path();
  Host _host{Options{.package = _folder, .data = _folder, .headless = true}};
};

// Counts the meshes that are built on its object.
class RebuildCounter final : public MeshEffect {
 public:
  void ModifyMesh(MeshBuilder&) override { ++count; }

  // Shared by all the counters, so a benchmark must set it back to 0 before it measures.
  static inline int count = 0;
};
const Kind& kCounterKind = Describe<RebuildCounter, MeshEffect>("RebuildCounter");

void UnchangedScreen(benchmark::State& state) {
  SlotScreen screen(1000);
  for (Graphic* graphic : screen.graphics) graphic->GetHolon()->AddComponent<RebuildCounter>();
  // Takes up whatever work the new components cause, before the count starts from 0.
  RunFrame(kStep);
  RebuildCounter::count = 0;
  // A sum over all timed frames, not an average: one allocation in one frame misses the limit of
  // 0.
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    RunFrame(kStep);
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["rebuilds"] = RebuildCounter::count;
}
BENCHMARK(UnchangedScreen);
const Limit kAllocations("Allocations in the frames of an unchanged screen of 2,000 elements",
                         "UnchangedScreen", "allocations", 0);
const Limit kRebuilds("Meshes built in those frames", "UnchangedScreen", "rebuilds", 0);

// These two leave out drawing, which costs the same in both.
void ChangeOneLabel(benchmark::State& state) {
  SlotScreen screen(1000);
  int number = 0;
  for (auto _ : state) {
    // Each pass sets a text unlike the last, 1 to 999 and then 0, so that no pass finds the label
    // unchanged.
    screen.labels[500]->SetText(std::to_string(++number % 1000));
    ForceUpdateCanvases();
  }
}
BENCHMARK(ChangeOneLabel);

void RebuildWholeScreen(benchmark::State& state) {
  SlotScreen screen(1000);
  for (auto _ : state) {
    for (Graphic* graphic : screen.graphics) graphic->SetAllDirty();
    ForceUpdateCanvases();
  }
}
BENCHMARK(RebuildWholeScreen);
const Ratio kOneLabel("Changing one label of that screen, against rebuilding all of it", "ChangeOneLabel",
                      "RebuildWholeScreen", 0.05);

void SlotPanel(benchmark::State& state) {
  const SlotScreen screen(200);
  for (auto _ : state) RunFrame(kStep);
  state.counters["drawCalls"] = Graphics::GetDrawCallCount();
  state.counters["batches"] = Graphics::GetBatchCount();
}
BENCHMARK(SlotPanel);
// The 200 slots hold 400 graphics, so a batch for each would give 400 where 4 are allowed.
const Limit kBatches("Batches for 200 slots, images and labels alternating", "SlotPanel", "batches", 4);

}  // namespace
}  // namespace lantern
