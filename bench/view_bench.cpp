/*
 * Measures views from three sides: the time to open one at two sizes, the allocations of a lookup
 * by name, and what is left after many are opened and closed. ViewStage puts the shared services
 * in place and keeps the template that Open hands to each new view. Close hides a view and runs
 * frames past the manager's destroy delay. The services are global, so stages must not overlap.
 */
#include "assets/bundle_loader.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ratio.h"
#include "script/lua_state.h"
#include "ui/view_manager.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

constexpr double kFrame = 1.0 / 60;

// A view manager, and a template of that many buttons.
class ViewStage {
 public:
  explicit ViewStage(int64_t elements) {
    Logger::SetLogLevel(LogLevelType::Error);
    Services::uiLoader = std::make_shared<KAssetBundleLoader>();
    Services::viewManager = std::make_shared<ViewManager>();
    Services::viewManager->Init();
    for (int64_t i = 0; i < elements; ++i) {
      Holon* element = Holon::CreateRect(fmt::format("InventorySlotButton{}", i), _template->GetTransform());
      element->AddComponent<Button>()->SetTargetGraphic(element->AddComponent<Image>());
    }
  }

  ~ViewStage() {
    // The manager is taken out of Services first, so UnInit runs with that field already null.
    std::exchange(Services::viewManager, nullptr)->UnInit();
    Services::uiLoader.reset();
    Settle();
  }

  std::shared_ptr<ViewScript> Open() const {
    const auto view = std::make_shared<ViewScript>("BenchView", ViewLayerType::DefaultLayer);
    // The stage calls the load callback itself, with its template. The frame after it counts as
    // part of opening, so OpenView times it too.
    view->LoadBlueprintCallback(_template.Get(), nullptr);
    RunFrame(kFrame);
    return view;
  }

  static void Close(ViewScript& view) {
    view.Hide();
    Settle();
  }

 private:
  static void Settle() {
    // One frame with a step of twice the destroy delay takes the place of waiting it out.
    RunFrame(2 * ViewManager::kDestroyDelay);
    RunFrame(kFrame);
  }

  // Initialized before the constructor's body, which hangs the buttons on it, and released after
  // the destructor's body, so it outlasts the manager's UnInit.
  Ref<Holon> _template = Holon::CreateTemplate("BenchView");
};

void OpenView(benchmark::State& state) {
  const ViewStage stage(state.range(0));
  for (auto _ : state) {
    const auto view = stage.Open();
    state.PauseTiming();
    ViewStage::Close(*view);
    state.ResumeTiming();
  }
}
BENCHMARK(OpenView)->Arg(200)->Arg(2000);
const Ratio kOpen("Opening a view of 2,000 elements, against 200", "OpenView/2000", "OpenView/200", 12);

void FindByName(benchmark::State& state) {
  const ViewStage stage(2000);
  const auto view = stage.Open();
  const auto address = ElementAddress::ByName("InventorySlotButton1234");
  size_t allocations = 0;
  for (auto _ : state) {
    // Read around each lookup and summed, so the counter is a total over the rounds, not an
    // average: a single allocation in one round already breaks the limit of 0.
    const size_t before = AllocationCount();
    benchmark::DoNotOptimize(view->Find<Button>(address));
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = allocations;
}
BENCHMARK(FindByName);
const Limit kFind("Allocations in lookups by name", "FindByName", "allocations", 0);

void ReopenView(benchmark::State& state) {
  const ViewStage stage(20);
  const auto scripts = LuaState::Create();
  scripts->Run(R"(
    function Bind(view)
      view:AddButtonOnClickByName("InventorySlotButton0", function() return view end)
      view:AddClickByName("InventorySlotButton1", function() return view end)
    end)",
               "bench");
  const LuaFunction bind = scripts->FindFunction("Bind");
  ViewStage::Close(*stage.Open());  // settles what earlier benchmarks have left
  // Both baselines are taken once the stage, the script state and the bound function exist, so the
  // counters show growth alone.
  const double objects = ObjectTable::LiveCount();
  const double references = scripts->ReferenceCount();
  for (auto _ : state) {
    // With a thousand views a round, one object left by each view shows as at least 1,000.
    for (int i = 0; i < 1000; ++i) {
      const auto view = stage.Open();
      LuaCounters::PCallCountPerFrame = 0;
      bind.Call(view);
      ViewStage::Close(*view);
    }
  }
  state.counters["objects"] = ObjectTable::LiveCount() - objects;
  state.counters["references"] = scripts->ReferenceCount() - references;
}
BENCHMARK(ReopenView);
const Limit kObjects("Objects left by 1,000 opened and closed views", "ReopenView", "objects", 0);
const Limit kReferences("Lua references left by 1,000 opened and closed views", "ReopenView", "references",
                        0);

}  // namespace
}  // namespace lantern
