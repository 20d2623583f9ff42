// What a call from Lua into the host costs, against a C function that does nothing.
#include "engine/reflect/describe.h"
#include "ratio.h"
#include "script/lua_stack.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

constexpr int kCallsPerIteration = 10000;

struct Dial {
  void SetLevel(float value) { level = value; }
  float level = 0;
};

const Kind& kDialClass =
    Describe<Dial>("BenchDial").Exported().Constructor<>().Method("SetLevel", &Dial::SetLevel);

// `call` may use `dial`, `view` with its element "Box", and `Empty`, a registered global that does nothing.
void LuaCall(benchmark::State& state, const char* call) {
  const auto lua = LuaState::Create();
  lua_register(lua->Raw(), "Empty", [](lua_State*) { return 0; });
  Holon* root = Holon::CreateRect("Box");
  const auto view = std::make_shared<ViewScript>("Bench", ViewLayerType::DefaultLayer);
  view->GetRegistry().Fill(*root);

  lua->Run(
      fmt::format("function Loop(view) local dial, Rect = BenchDial.New(), ViewScriptRectTransformHelper "
                  "for i = 1, {} do {} end end",
                  kCallsPerIteration, call),
      "bench");
  const LuaFunction loop = lua->FindFunction("Loop");
  const size_t allocationsBefore = AllocationCount();
  for (auto _ : state) {
    LuaCounters::PCallCountPerFrame = 0;
    loop.Call(view);
  }
  const size_t calls = state.iterations() * kCallsPerIteration;
  state.counters["allocations"] = static_cast<double>((AllocationCount() - allocationsBefore) / calls);
  DestroyNow(root);
}

// The yardstick is a C function of the standard library that does next to nothing, so that another program's
// calls can be measured against the same one.
BENCHMARK_CAPTURE(LuaCall, EmptyC, "os.difftime(1, 2, i)");
BENCHMARK_CAPTURE(LuaCall, Empty, "Empty(dial, i)");
BENCHMARK_CAPTURE(LuaCall, Setter, "dial:SetLevel(i)");
BENCHMARK_CAPTURE(LuaCall, BridgeGetter, "Rect.GetRectTransformChildCount_ByName(view, 'Box')");
BENCHMARK_CAPTURE(LuaCall, BridgeSetter, "Rect.SetRectTransformHideFlags_ByName(view, 'Box', i)");
BENCHMARK_CAPTURE(LuaCall, BridgeAxisGetter, "Rect.GetRectTransformSizeDelta_X_ByName(view, 'Box')");
BENCHMARK_CAPTURE(LuaCall, BridgeAxisSetter, "Rect.SetRectTransformSizeDelta_X_ByName(view, 'Box', i)");

const Ratio kSetter("A host setter called from Lua, against an empty C function", "LuaCall/Setter",
                    "LuaCall/EmptyC", 1.2);
const Limit kSetterHeap("  its allocations", "LuaCall/Setter", "allocations", 0);
const Ratio kPeerSetter("  LÖVE's love.graphics.setLineWidth(i), against os.difftime(1, 2, i)",
                        "LoveCalls:setLineWidth", "LoveCalls:difftime");
const Ratio kPeerMethod("  LÖVE's method on an object, canvas:getWidth(), against os.difftime(1, 2, i)",
                        "LoveCalls:getWidth", "LoveCalls:difftime");
const Ratio kGetterByName("A bridge getter by name, against an empty C function", "LuaCall/BridgeGetter",
                          "LuaCall/EmptyC", 1.5);
const Limit kGetterByNameHeap("  its allocations", "LuaCall/BridgeGetter", "allocations", 0);
const Ratio kSetterByName("A bridge setter by name, against an empty C function", "LuaCall/BridgeSetter",
                          "LuaCall/EmptyC", 1.5);
const Limit kSetterByNameHeap("  its allocations", "LuaCall/BridgeSetter", "allocations", 0);
const Ratio kAxisGetterByName("  one axis of a vector, GetRectTransformSizeDelta_X_ByName, against the same",
                              "LuaCall/BridgeAxisGetter", "LuaCall/EmptyC");
const Ratio kAxisSetterByName("  and SetRectTransformSizeDelta_X_ByName", "LuaCall/BridgeAxisSetter",
                              "LuaCall/EmptyC");

}  // namespace
}  // namespace lantern
