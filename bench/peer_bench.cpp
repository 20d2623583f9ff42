// The crowd scene in Lantern, in each renderer profile, and in LÖVE, each in a process of its own, headless
// and in a window on a virtual display: wall time, main-thread CPU time and the whole process's CPU time a
// frame, as each program measures them over its steady frames.
//
// Both play the scripts in peer/: Lantern a package that the pack tool made, LÖVE a game folder. Each run
// keeps its last frame as a picture, and the run fails unless that picture is the blend of the scene's last
// frame.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "child_process.h"
#include "crowd_scene.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/render/image_file.h"
#include "ratio.h"
#include "temporary_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

enum class Program { LanternStandard, LanternSoftware, Love };
enum class Display { Headless, Window };

struct FrameCost {
  double wall;     // seconds a frame
  double cpu;      // of the main thread
  double process;  // of all the process's threads
};

// The value of LANTERN_RENDERER that a Lantern run forces.
std::string_view NameOf(Program program) {
  return program == Program::LanternStandard ? "standard" : "software";
}

std::string_view RowOf(Program program) {
  switch (program) {
    case Program::LanternStandard: return "Lantern/Standard";
    case Program::LanternSoftware: return "Lantern/Software";
    case Program::Love: return "Love";
  }
  return "";
}

fs::path WorkFolder() {
  static const TemporaryFolder folder("lantern-peer");
  return folder.GetPath();
}

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string PeerScript(std::string_view name) {
  const std::string path = fmt::format("{}/peer/{}", LANTERN_BENCH_FOLDER, name);
  std::optional<std::string> source = ReadWholeFile(path);
  if (!source) throw Error("cannot read {}", path);
  return *source;
}

// What both programs read: how many units, and which frames to time.
std::string RunSettings(int units) {
  const crowd::Frames frames = crowd::FramesFor(units);
  return fmt::format("return {{ units = {}, first = {}, last = {} }}\n", units, frames.first, frames.last);
}

std::string Table(std::string_view titles, std::string_view row) {
  return fmt::format("{0}\r\n{0}\r\n{1}\r\n", titles, row);
}

// One role whose run to the right is the scene's sheet, and the tables that give it three parts in a row.
fs::path LanternPackage(int units) {
  const fs::path content = WorkFolder() / fmt::format("content-{}", units);
  const fs::path package = WorkFolder() / fmt::format("package-{}", units);
  if (fs::exists(package)) return package;
  const std::string stem = "1001_3_3";
  const fs::path bundle = content / "res/android/assets/action/2/1001" / (stem + ".ab");
  std::string index;
  for (int pose = 0; pose < crowd::kPoses; ++pose) {
    index += fmt::format("{0};{1};0;{2};{2};0.5;0\r\n", pose, pose * crowd::kPartSize, crowd::kPartSize);
  }
  const std::pair<fs::path, std::string> files[] = {
      {content / "cfg.txt", fmt::format("MainVersionUrl=file://{}\n", (WorkFolder() / "version").string())},
      {WorkFolder() / "version", "0\n"},
      {content / "lua/GameApp.lua", PeerScript("lantern_crowd.lua")},
      {content / "lua/crowd.lua", PeerScript("crowd.lua")},
      {content / "lua/crowd_run.lua", RunSettings(units)},
      {bundle / (stem + "_tex_rgb.png"), EncodePng(crowd::Sheet())},
      {bundle / (stem + "_txt.txt"), index},
      {content / "settings/tab/RoleResCFG.txt", Table("ID\tDesc\tType\tActions", "1001\tcrowd\t2\t3|13")},
      {content / "settings/tab/ActionResCFG.txt",
       Table("ID\tActionID\tMaxFrame\tFrames\tSounds", "13\t3\t7\t0,1,2,3,4,5,6,7\t")},
      {content / "settings/tab/PartDepthCFG.txt", Table("ID\tOrder", "1\tback,middle,front")},
      {content / "settings/tab/ActionDirectionDepthCFG.txt",
       Table("ID\tDesc\tNONE\tUP\tRIGHTUP\tRIGHT\tRIGHTDOWN\tDOWN\tLEFTDOWN\tLEFT\tLEFTUP",
             "3\trun\t1\t1\t1\t1\t1\t1\t1\t1\t1")},
  };
  for (const auto& [path, bytes] : files) {
    MakeFolders(path.parent_path());
    WriteFileAtomically(path, bytes);
  }
  ChildProcess pack({ProgramFolder() / "lantern-pack", "package", content, package});
  pack.Wait();
  return package;
}

fs::path LoveGame(int units) {
  const fs::path game = WorkFolder() / fmt::format("love-{}", units);
  if (fs::exists(game)) return game;
  MakeFolders(game);
  for (const char* script : {"crowd.lua", "love_crowd/main.lua", "love_crowd/conf.lua"}) {
    WriteFileAtomically(game / fs::path(script).filename(), PeerScript(script));
  }
  WriteFileAtomically(game / "crowd_run.lua", RunSettings(units));
  WriteFileAtomically(game / "sheet.png", EncodePng(crowd::Sheet()));
  return game;
}

// An X server of our own, on the display number that it finds free, for as long as the benchmarks run.
std::string VirtualDisplay() {
  static std::unique_ptr<ChildProcess> server;
  static std::string display;
  if (display.empty()) {
    // Its complaints about the displays that it finds taken would fill a pipe that nobody reads.
    server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                                 "-noreset"},
        std::vector<std::string>{}, ChildProcess::Errors::Dropped);
    const std::optional<std::string> number = server->NextLine(30);
    if (!number || number->empty() || number->find_first_not_of("0123456789") != number->npos) {
      server.reset();
      throw Error("Xvfb did not start");
    }
    display = ":" + *number;
  }
  return display;
}

FrameCost ReadCost(ChildProcess& child, std::string_view program, const std::function<void()>& onStill) {
  std::optional<FrameCost> cost;
  while (const std::optional<std::string> line = child.NextLine()) {
    FrameCost read{};
    int units = 0, frames = 0;
    if (std::sscanf(line->c_str(), "crowd units=%d frames=%d wall=%lf cpu=%lf process=%lf", &units, &frames,
                    &read.wall, &read.cpu, &read.process) == 5) {
      cost = read;
    } else if (*line == "crowd still" && onStill) {
      onStill();
    }
  }
  child.Wait();
  if (!cost) throw Error("{} reported no frame times", program);
  return *cost;
}

FrameCost RunLantern(std::string_view profile, int units, Display display, const fs::path& picture) {
  const fs::path package = LanternPackage(units);
  const fs::path data = WorkFolder() / fmt::format("data-{}", units);
  const fs::path input = WorkFolder() / "input";
  WriteFileAtomically(input, "");
  std::vector<std::string> arguments{ProgramFolder() / "lantern",
                                     "--package",
                                     package,
                                     "--data",
                                     data,
                                     "--fixed-step",
                                     "0.04",
                                     "--frames",
                                     std::to_string(crowd::FramesFor(units).last + 600),
                                     "--input",
                                     input};
  std::vector<std::string> settings{fmt::format("LANTERN_RENDERER={}", profile)};
  if (display == Display::Headless) {
    arguments.push_back("--headless");
  } else {
    settings.push_back("DISPLAY=" + VirtualDisplay());
  }
  ChildProcess client(arguments, settings);
  // The scene holds still from its last frame on; the input file, which the client reads as it grows, asks
  // for the picture then.
  return ReadCost(client, "Lantern", [&] {
    std::ofstream(input, std::ios::app) << "screenshot " << picture.string() << "\nquit\n";
  });
}

FrameCost RunLove(int units, Display display, const fs::path& picture) {
  const fs::path game = LoveGame(units);
  std::vector<std::string> settings{"XDG_DATA_HOME=" + (WorkFolder() / "love-home").string()};
  if (display == Display::Headless) {
    settings.push_back("SDL_VIDEODRIVER=offscreen");
  } else {
    settings.insert(settings.end(), {"SDL_VIDEODRIVER=x11", "DISPLAY=" + VirtualDisplay()});
  }
  ChildProcess love({"love", game, picture}, settings);
  return ReadCost(love, "LÖVE", nullptr);
}

void Crowd(benchmark::State& state, Program program, Display display, int units) {
  const fs::path picture = WorkFolder() / "last-frame.png";
  FrameCost cost{};
  try {
    for (auto _ : state) {
      RemoveFile(picture);
      cost = program == Program::Love ? RunLove(units, display, picture)
                                      : RunLantern(NameOf(program), units, display, picture);
    }
    const std::optional<std::string> bytes = ReadWholeFile(picture);
    if (!bytes) throw Error("there is no picture of the last frame");
    const std::string wrong = crowd::CheckLastFrame(DecodeImage(*bytes), units, crowd::FramesFor(units).last);
    if (!wrong.empty()) throw Error("the last frame is wrong: {}", wrong);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  state.counters["wall"] = cost.wall;
  state.counters["cpu"] = cost.cpu;
  state.counters["process"] = cost.process;
}

const bool kRegistered = [] {
  for (const int units : {1000, 10000}) {
    for (const Display display : {Display::Headless, Display::Window}) {
      for (const Program program : {Program::LanternStandard, Program::LanternSoftware, Program::Love}) {
        const std::string name = fmt::format("Crowd/{}/{}/{}", RowOf(program),
                                             display == Display::Headless ? "Headless" : "Window", units);
        benchmark::RegisterBenchmark(name.c_str(), Crowd, program, display, units)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

// LÖVE's side of the rows on calls from Lua, which the binding benchmarks print beside their own.
void LoveCalls(benchmark::State& state) {
  std::map<std::string, double> costs;
  try {
    for (auto _ : state) {
      ChildProcess love(
          {"love", fmt::format("{}/peer/love_calls", LANTERN_BENCH_FOLDER)},
          {"SDL_VIDEODRIVER=offscreen", "XDG_DATA_HOME=" + (WorkFolder() / "love-home").string()});
      while (const std::optional<std::string> line = love.NextLine()) {
        if (!line->starts_with("calls ")) continue;
        std::istringstream words(line->substr(6));
        for (std::string word; words >> word;) {
          const size_t equals = word.find('=');
          if (equals != word.npos) costs[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
        }
      }
      love.Wait();
    }
    if (costs.size() != 3) throw Error("LÖVE reported {} of the 3 calls", costs.size());
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  for (const auto& [call, seconds] : costs) state.counters[call] = seconds;
}
BENCHMARK(LoveCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

// The standard profile, which a phone's graphics processor gets, and the processor time that its battery
// pays.
const Ratio kStandardHeadless("Standard profile: wall time a frame of 1,000 units, headless, against LÖVE",
                              "Crowd/Lantern/Standard/Headless/1000:wall", "Crowd/Love/Headless/1000:wall",
                              1);
const Ratio kStandardWindow(
    "Standard profile: wall time a frame of 1,000 units, in a window on a virtual display, against LÖVE",
    "Crowd/Lantern/Standard/Window/1000:wall", "Crowd/Love/Window/1000:wall", 1);
const Ratio kStandardProcess(
    "Standard profile: CPU time of all threads a frame of 1,000 units, against LÖVE's",
    "Crowd/Lantern/Standard/Headless/1000:process", "Crowd/Love/Headless/1000:process", 1);
const Ratio kStandardMainThread(
    "Standard profile: main thread's CPU time a frame of 1,000 units, against LÖVE's",
    "Crowd/Lantern/Standard/Headless/1000:cpu", "Crowd/Love/Headless/1000:cpu", 0.5);
const Ratio kStandardMainThreadMany(
    "Standard profile: main thread's CPU time a frame of 10,000 units, against LÖVE's",
    "Crowd/Lantern/Standard/Headless/10000:cpu", "Crowd/Love/Headless/10000:cpu", 0.5);

// The software profile, which this machine's rasterizer gets unless told otherwise.
const Ratio kHeadless("Software profile: wall time a frame of 1,000 units, headless, against LÖVE",
                      "Crowd/Lantern/Software/Headless/1000:wall", "Crowd/Love/Headless/1000:wall", 0.8);
const Ratio kWindow(
    "Software profile: wall time a frame of 1,000 units, in a window on a virtual display, against LÖVE",
    "Crowd/Lantern/Software/Window/1000:wall", "Crowd/Love/Window/1000:wall", 0.8);
const Ratio kProcess("Software profile: CPU time of all threads a frame of 1,000 units, against LÖVE's",
                     "Crowd/Lantern/Software/Headless/1000:process", "Crowd/Love/Headless/1000:process");
const Ratio kMainThread("Software profile: main thread's CPU time a frame of 1,000 units, against LÖVE's",
                        "Crowd/Lantern/Software/Headless/1000:cpu", "Crowd/Love/Headless/1000:cpu", 0.5);
const Ratio kMainThreadMany(
    "Software profile: main thread's CPU time a frame of 10,000 units, against LÖVE's",
    "Crowd/Lantern/Software/Headless/10000:cpu", "Crowd/Love/Headless/10000:cpu", 0.5);
const Ratio kReady(
    "Software profile: a frame of 1,000 units, against their quads from a ready buffer, paced alike",
    "Crowd/Lantern/Software/Headless/1000:wall", "ReadyQuads/1000", 1.15);
const Ratio kScaling("Software profile: wall time a frame of 10,000 units against 1,000, headless",
                     "Crowd/Lantern/Software/Headless/10000:wall",
                     "Crowd/Lantern/Software/Headless/1000:wall", 10);
const Ratio kPeerScaling("  LÖVE's", "Crowd/Love/Headless/10000:wall", "Crowd/Love/Headless/1000:wall");

}  // namespace
}  // namespace lantern
