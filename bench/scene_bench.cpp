/*
 * Times a frame over idle objects and the cloning of a tree, each at two sizes whose ratio shows
 * how the cost grows with the number of objects. Both build their tree through Populate before the
 * timed loop starts.
 */
#include "engine/base/frame.h"
#include "engine/scene/instantiate.h"
#include "ratio.h"

namespace lantern {
namespace {

void Populate(Holon& root, int64_t count) {
  for (int64_t i = 0; i < count; ++i)
    Holon::CreateRect("element", root.GetTransform())->AddComponent<Component>();
}

void IdleFrame(benchmark::State& state) {
  Holon* root = Holon::Create("root");
  Populate(*root, state.range(0));
  for (auto _ : state) RunFrame(1.0 / 60);
  DestroyNow(root);
}
BENCHMARK(IdleFrame)->Arg(0)->Arg(10000);
const Ratio kIdle("A frame with 10,000 idle objects, against none", "IdleFrame/10000", "IdleFrame/0", 1.1);

void Clone(benchmark::State& state) {
  const Ref<Holon> original = Holon::CreateTemplate("root");
  // The root is one of the objects, so Arg(1000) adds 999 children.
  Populate(*original, state.range(0) - 1);
  for (auto _ : state) {
    Holon* clone = Instantiate(*original);
    // Untimed, and done in each round so that clones do not pile up.
    state.PauseTiming();
    DestroyNow(clone);
    ObjectTable::Collect();
    state.ResumeTiming();
  }
}
BENCHMARK(Clone)->Arg(1000)->Arg(10000);
const Ratio kClone("Cloning 10,000 objects, against 1,000", "Clone/10000", "Clone/1000", 12);

}  // namespace
}  // namespace lantern
