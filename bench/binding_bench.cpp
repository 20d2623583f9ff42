// What a call from Lua into the host costs, against a C function that does nothing.
#include <utility>

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas_group.h"
#include "ratio.h"
#include "script/binding/stack_slots.h"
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

// How a call reads its arguments: in place where the layout allows, or through the C API, as
// LANTERN_SCRIPT_SLOTS=api makes every call of a process do.
enum class Way { InPlace, Api };

// `call` may use `dial`, `group` (the root's CanvasGroup), `view` with its root "Box" and, where there are
// elements, "element_0" and on below the root, and `Empty`, a registered global that does nothing.
void LuaCall(benchmark::State& state, const char* call, int elements = 0, Way way = Way::InPlace) {
  const auto lua = LuaState::Create();
  lua_register(lua->Raw(), "Empty", [](lua_State*) { return 0; });
  Holon* root = Holon::CreateRect("Box");
  auto* group = root->AddComponent<CanvasGroup>();
  for (int i = 0; i < elements; ++i) Holon::CreateRect(fmt::format("element_{}", i), root->GetTransform());
  const auto view = std::make_shared<ViewScript>("Bench", ViewLayerType::DefaultLayer);
  view->GetRegistry().Fill(*root);

  lua->Run(fmt::format(
               "function Loop(view, group) local dial, Rect = BenchDial.New(), ViewScriptRectTransformHelper "
               "for i = 1, {} do {} end end",
               kCallsPerIteration, call),
           "bench");
  const LuaFunction loop = lua->FindFunction("Loop");
  const bool inPlace = std::exchange(lua::slots::inPlace, lua::slots::inPlace && way == Way::InPlace);
  const size_t allocationsBefore = AllocationCount();
  for (auto _ : state) {
    LuaCounters::PCallCountPerFrame = 0;
    loop.Call(view, group);
  }
  const size_t calls = state.iterations() * kCallsPerIteration;
  state.counters["allocations"] = static_cast<double>((AllocationCount() - allocationsBefore) / calls);
  lua::slots::inPlace = inPlace;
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

// The members that scripts use most, each also the C API way.
constexpr int kViewElements = 200;
constexpr const char* kGroupSet = "group.alpha = i";
constexpr const char* kAxisGet = "Rect.GetRectTransformSizeDelta_X_ByName(view, 'element_17')";
constexpr const char* kAxisSet = "Rect.SetRectTransformAnchoredPosition_X_ByName(view, 'element_17', i)";
BENCHMARK_CAPTURE(LuaCall, GroupAlphaSet, kGroupSet);
BENCHMARK_CAPTURE(LuaCall, GroupAlphaSetApi, kGroupSet, 0, Way::Api);
BENCHMARK_CAPTURE(LuaCall, AxisGetIn200, kAxisGet, kViewElements);
BENCHMARK_CAPTURE(LuaCall, AxisGetIn200Api, kAxisGet, kViewElements, Way::Api);
BENCHMARK_CAPTURE(LuaCall, AxisSetIn200, kAxisSet, kViewElements);
BENCHMARK_CAPTURE(LuaCall, AxisSetIn200Api, kAxisSet, kViewElements, Way::Api);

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

const Ratio kGroupAlphaSet("A component property set from Lua, group.alpha = i, against an empty C function",
                           "LuaCall/GroupAlphaSet", "LuaCall/EmptyC", 1.5);
const Ratio kGroupAlphaSetApi("  the C API way", "LuaCall/GroupAlphaSetApi", "LuaCall/EmptyC");
const Ratio kAxisGetIn200("GetRectTransformSizeDelta_X_ByName in a view of 200 elements, against the same",
                          "LuaCall/AxisGetIn200", "LuaCall/EmptyC", 1.5);
const Ratio kAxisGetIn200Api("  the C API way", "LuaCall/AxisGetIn200Api", "LuaCall/EmptyC");
const Ratio kAxisSetIn200(
    "SetRectTransformAnchoredPosition_X_ByName in a view of 200 elements, against the same",
    "LuaCall/AxisSetIn200", "LuaCall/EmptyC", 1.5);
const Ratio kAxisSetIn200Api("  the C API way", "LuaCall/AxisSetIn200Api", "LuaCall/EmptyC");

}  // namespace
}  // namespace lantern
