// What the world costs: a crowd of units of three animated parts that walk about, against plain quads.

#include "assets/asset_loader.h"
#include "bench_host.h"
#include "core/services.h"
#include "engine/base/object.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/render/image_file.h"
#include "ratio.h"
#include "running_app.h"
#include "world/scene/scene.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

constexpr int kPoses = 8;
constexpr int kPartSize = 48;
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
constexpr std::string_view kStem = "1001_3_3";

std::string Png(int width, int height, Color32 color) { return EncodePng(Bitmap(width, height, color)); }

// One role whose run to the left is an eight-frame strip with its alpha sheet.
std::vector<ZipEntry> RoleFiles() {
  std::string index;
  for (int pose = 0; pose < kPoses; ++pose) {
    index += fmt::format("{};{};0;{};{};0.5;0\r\n", pose, pose * kPartSize, kPartSize, kPartSize);
  }
  const ZipEntry sheet[] = {
      {fmt::format("{}_tex_rgb.png", kStem), Png(kPoses * kPartSize, kPartSize, {200, 100, 50, 255})},
      {fmt::format("{}_tex_a.png", kStem), Png(kPoses * kPartSize, kPartSize, {128, 128, 128, 255})},
      {fmt::format("{}_txt.txt", kStem), index},
  };
  return {{fmt::format("res/android/assets/action/2/1001/{}.ab", kStem), MakeZip(sheet)}};
}

std::vector<ZipEntry> RoleTables() {
  const auto table = [](std::string_view titles, std::string_view row) {
    return fmt::format("{0}\r\n{0}\r\n{1}\r\n", titles, row);
  };
  return {
      {"settings/tab/RoleResCFG.txt", table("ID\tDesc\tType\tActions", "1001\thero\t2\t3|13")},
      {"settings/tab/ActionResCFG.txt", table("ID\tActionID\tMaxFrame\tFrames\tSounds",
                                              fmt::format("13\t3\t{}\t0,1,2,3,4,5,6,7\t", kPoses - 1))},
      {"settings/tab/PartDepthCFG.txt", table("ID\tOrder", "1\twing,body,weapon")},
      {"settings/tab/ActionDirectionDepthCFG.txt",
       table("ID\tDesc\tNONE\tUP\tRIGHTUP\tRIGHT\tRIGHTDOWN\tDOWN\tLEFTDOWN\tLEFT\tLEFTUP",
             "3\trun\t1\t1\t1\t1\t1\t1\t1\t1\t1")},
  };
}

// Scattered over the screen, or far beyond it, and further along in each frame.
Vector2 PlaceOf(int unit, int frame, bool offScreen) {
  const Vector2 place((unit * 373 + frame) % (kScreenWidth - kPartSize) + 0.3f,
                      (unit * 211 + frame) % (kScreenHeight - kPartSize) + kPartSize + 0.6f);
  return offScreen ? place + Vector2(0, 10 * kScreenHeight) : place;
}

// A scene whose camera looks at logical (0, 0) to (1280, 720), with units that run to the left.
class Crowd {
 public:
  Crowd(int units, bool offScreen) : _offScreen(offScreen) {
    Services::scene = _scene;
    _scene->OnMainUnitMove({kScreenWidth / 2, kScreenHeight / 2 + kScreenHeight / 10});
    for (int id = 1; id <= units; ++id) {
      const std::shared_ptr<KUnit> unit = _scene->CreateUnit(id);
      unit->SetPart("wing", 1001, false, 0, 0);
      unit->SetPart("body", 1001, true, 0, 0);
      unit->SetPart("weapon", 1001, false, 0, 0);
      unit->SetDir(7);
      unit->PlayAction(3, true, false, nullptr);
      _units.push_back(unit);
    }
    // Long enough for the sheet to load and every part to show it.
    for (int i = 0; i < 30; ++i) Step();
  }
  ~Crowd() {
    _scene->Dispose();
    Services::scene = nullptr;
  }

  void Step() {
    ++_frame;
    for (int i = 0; i < std::ssize(_units); ++i) _units[i]->MoveTo(PlaceOf(i, _frame, _offScreen));
    RunningApp::RunFrames();
    WaitUntilDrawn();
  }

 private:
  std::shared_ptr<KScene> _scene = std::make_shared<KScene>();
  std::vector<std::shared_ptr<KUnit>> _units;
  bool _offScreen;
  int _frame = 0;
};

void Measure(benchmark::State& state, bool offScreen) {
  const RunningApp app({}, RoleFiles(), RoleTables());
  Crowd crowd(static_cast<int>(state.range(0)), offScreen);
  for (auto _ : state) crowd.Step();

  // Two frames, so that one framework step falls inside.
  const size_t before = AllocationCount();
  crowd.Step();
  crowd.Step();
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["drawCalls"] = Graphics::GetDrawCallCount();
  state.counters["batches"] = Graphics::GetBatchCount();
}

void UnitCrowd(benchmark::State& state) { Measure(state, false); }
BENCHMARK(UnitCrowd)->Arg(1000)->Arg(10000)->UseRealTime();

void OffScreenCrowd(benchmark::State& state) { Measure(state, true); }
BENCHMARK(OffScreenCrowd)->Arg(1000)->UseRealTime();

// Units as the crowd's, made and shown anew for each round, then torn down: cleared from the scene at once,
// as a scene that closes clears them, or disposed one at a time in a scattered order, as a script may.
void Teardown(benchmark::State& state, bool oneAtATime) {
  const RunningApp app({}, RoleFiles(), RoleTables());
  const auto scene = std::make_shared<KScene>();
  Services::scene = scene;
  const int count = static_cast<int>(state.range(0));
  std::vector<std::shared_ptr<KUnit>> units;
  for (auto _ : state) {
    state.PauseTiming();
    for (int id = 1; id <= count; ++id) {
      const std::shared_ptr<KUnit> unit = scene->CreateUnit(id);
      unit->SetPart("wing", 1001, false, 0, 0);
      unit->SetPart("body", 1001, true, 0, 0);
      unit->SetPart("weapon", 1001, false, 0, 0);
      unit->PlayAction(3, true, false, nullptr);
      units.push_back(unit);
    }
    RunningApp::RunFrames(2);
    state.ResumeTiming();
    if (oneAtATime) {
      // 7919 is prime, so this visits every unit once.
      for (int i = 0; i < count; ++i) units[i * 7919 % count]->Dispose();
    } else {
      scene->Clear();
    }
    state.PauseTiming();
    units.clear();
    ObjectTable::Collect();
    state.ResumeTiming();
  }
  scene->Dispose();
  Services::scene = nullptr;
}

void UnitTeardown(benchmark::State& state) { Teardown(state, false); }
BENCHMARK(UnitTeardown)->Arg(1000)->Arg(10000)->UseRealTime();

void UnitDisposal(benchmark::State& state) { Teardown(state, true); }
BENCHMARK(UnitDisposal)->Arg(1000)->Arg(10000)->UseRealTime();

const Ratio kAgainstPlain(
    "A frame of 1,000 moving units of three animated parts, against their quads drawn plainly",
    "UnitCrowd/1000", "PlainQuads/1000", 1.5);
const Ratio kScaling("A frame of 10,000 moving units, against 1,000", "UnitCrowd/10000", "UnitCrowd/1000",
                     12);
const Ratio kTeardown("Destroying 10,000 units, against 1,000", "UnitTeardown/10000", "UnitTeardown/1000",
                      12);
// Without a limit: visited in a scattered order, the objects of 10,000 units miss the caches where those of
// 1,000 stay in them, which alone makes each unit cost up to twice as much on a busy machine.
const Ratio kDisposal("Disposing 10,000 units one at a time, against 1,000", "UnitDisposal/10000",
                      "UnitDisposal/1000");
const Limit kAllocations("Allocations in steady frames of 1,000 moving units", "UnitCrowd/1000",
                         "allocations", 0);
const Limit kBatches("Batches for 1,000 units whose parts share a sheet", "UnitCrowd/1000", "batches", 1);
const Limit kOffScreen("Draw calls for 1,000 units off screen", "OffScreenCrowd/1000", "drawCalls", 0);

}  // namespace
}  // namespace lantern

namespace lantern {
namespace {

constexpr int kTileSize = 256;
constexpr int kMapColumns = 80, kMapRows = 4;

std::vector<ZipEntry> MapFiles() {
  std::vector<ZipEntry> files;
  const std::string tile = Png(4, 4, {90, 140, 60, 255});
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const std::string name = fmt::format("{}_{}", row, column);
      const ZipEntry entry{name + ".png", tile};
      files.push_back(
          {fmt::format("res/android/resources/map/tiles/long/{}.kmap", name), MakeZip({&entry, 1})});
    }
  }
  const ZipEntry thumbnail{"long.png", Png(8, 8, {90, 140, 60, 255})};
  files.push_back({"res/android/resources/map/thumbnails/long.kmap", MakeZip({&thumbnail, 1})});
  return files;
}

// The main unit walks the length of a long map, again and again. Tiles that it has left are let go of, so the
// second walk ends with what the first ended with. One walk outlasts the time for which an unused bundle
// stays.
void MapWalk(benchmark::State& state) {
  const RunningApp app({}, MapFiles());
  const auto scene = std::make_shared<KScene>();
  Services::scene = scene;
  scene->LoadMap(1, "long", kMapColumns * kTileSize, kMapRows * kTileSize);
  const std::shared_ptr<KUnit> walker = scene->CreateUnit(1);
  walker->SetMainUnit(true);
  constexpr float kStep = 8;
  constexpr int kWalkFrames = (kMapColumns * kTileSize - kScreenWidth) / kStep;
  int frame = 0;
  const auto walk = [&] {
    walker->MoveTo(Vector2(kScreenWidth / 2 + kStep * (frame++ % kWalkFrames), kMapRows * kTileSize / 2));
    RunningApp::RunFrames();
  };
  while (frame < kWalkFrames) walk();
  const size_t objects = ObjectTable::LiveCount();
  const int assets = Services::loader->GetTotalCachedAssets();
  for (auto _ : state) walk();
  while (frame < 3 * kWalkFrames) walk();
  state.counters["objectGrowth"] =
      static_cast<double>(ObjectTable::LiveCount()) - static_cast<double>(objects);
  state.counters["bundleGrowth"] = Services::loader->GetTotalCachedAssets() - assets;
  scene->Dispose();
  Services::scene = nullptr;
}
BENCHMARK(MapWalk)->Iterations(600)->UseRealTime();

// A tenth of the map's tiles, against the 640 bundles that a leak would add.
const Limit kMapBundles("Bundles gained by two more walks along a map of 80 × 4 tiles", "MapWalk",
                        "bundleGrowth", 32);
const Limit kMapObjects("Objects gained by two more walks along a map of 80 × 4 tiles", "MapWalk",
                        "objectGrowth", 64);

}  // namespace
}  // namespace lantern
