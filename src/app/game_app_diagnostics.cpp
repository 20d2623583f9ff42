// Garbage collection and the debug text.
#include <chrono>

#include <malloc.h>

#include "app/game_app.h"
#include "assets/updater.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "core/string_builder_cache.h"
#include "engine/base/clock.h"
#include "engine/base/number_text.h"
#include "script/lua_state.h"
#include "script/qze.h"
#include "world/animation/animator.h"
#include "world/map/map.h"
#include "world/scene/scene.h"

namespace lantern {
namespace {

constexpr float kLuaCollectionShare = 0.2f;
constexpr int64_t kMebibyte = 1 << 20;

// What the allocator has taken from the system, in bytes.
struct HeapFigures {
  static HeapFigures Read() {
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<int64_t>(heap.arena + heap.hblkhd), static_cast<int64_t>(heap.fordblks)};
  }
  int64_t InUse() const { return reserved - unused; }

  int64_t reserved;
  int64_t unused;
};

std::string MemoryText() {
  const HeapFigures heap = HeapFigures::Read();
  const int64_t reserved = heap.reserved / kMebibyte;
  if (reserved < 1) return "";
  return fmt::format("    mem:{}m({}%)", reserved, heap.unused / kMebibyte * 100 / reserved);
}

// Where the world stands, once a map is loaded.
std::string MapText() {
  const std::shared_ptr<KScene> scene = Services::scene;
  if (!scene || !scene->GetMap()) return "";
  const Vector2 position = scene->GetMapPosition();
  return fmt::format("    map:{}({},{})    units:{}", scene->GetMap()->GetId(), NumberText(position.x),
                     NumberText(position.y), scene->GetTotalUnits());
}

}  // namespace

// The host's objects and assets go when their last holder does. What is left is to give free pages back, and
// to collect the Lua values that may be those last holders.
void GameApp::CallGC() {
  using Watch = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kMillisecond(1);

  const Watch::time_point start = Watch::now();
  const int64_t before = HeapFigures::Read().InUse();
  malloc_trim(0);
  const int64_t after = HeapFigures::Read().InUse();
  const Watch::time_point trimmed = Watch::now();
  const auto lua = Services::luaManager;
  const bool full = lua && lua->StepGC(kLuaCollectionShare);

  QZE::Log(LogLevelType::Warning, fmt::format("call gc, before:{}, after:{}, free:{}, cost:{}+{}, full:{}",
                                              before, after, before - after, (trimmed - start) / kMillisecond,
                                              (Watch::now() - trimmed) / kMillisecond, BoolText(full)));
  _lastGCTime = Clock::RealTime();
}

std::string GameApp::GetDebugInfo() const {
  std::string text = StringBuilderCache::Acquire();
  if (Services::updater) text += Services::updater->GetVersionText();
  text += MemoryText();
  text += "    fps:" + FixedText(_frameRate.GetFps(), 1);
  text += MapText();
  text += fmt::format("    cached:{}", Services::loader ? Services::loader->GetTotalCachedAssets() : 0);
  text += fmt::format("    animator:{}", KAnimator::TotalAnimators());
  text += fmt::format("    call:{}/{}\n", std::exchange(LuaCounters::LCallCount, 0),
                      std::exchange(LuaCounters::PCallCount, 0));
  return StringBuilderCache::GetStringAndRelease(text);
}

}  // namespace lantern
