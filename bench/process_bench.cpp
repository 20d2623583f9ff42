// What a start of the application costs a whole process, against a bare window with an OpenGL context, and
// what the first script state of a process takes.
//
// Each figure comes from a fresh process, this program started again in one of its child roles, so that
// nothing that the benchmarks before it loaded is counted. The application child quits as soon as
// GameAppInit has run: its peak memory is the peak up to that moment.
#include "process_bench.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "ratio.h"
#include "running_app.h"
#include "script/lua_state.h"
#include "temporary_folder.h"

extern char** environ;

namespace lantern {
namespace {

constexpr std::string_view kBareWindowRole = "--child-bare-window";
constexpr std::string_view kStartRole = "--child-start=";
constexpr std::string_view kFirstStateRole = "--child-first-state";

struct ProcessCost {
  double reported;  // the child's last line: its peak memory in MiB, or a time of its own in seconds
  double cpuTime;   // seconds, user and system
};

// A child's own peak, which it reports itself: the resource usage of a spawned child would also count the
// pages that it shared with this process before it started its program.
double PeakMemoryOfThisProcess() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  double kibibytes = 0;
  for (char line[256]; std::fgets(line, sizeof line, status);) {
    if (std::sscanf(line, "VmHWM: %lf kB", &kibibytes) == 1) break;
  }
  std::fclose(status);
  return kibibytes / 1024;
}

void ReportPeakMemory() {
  std::printf("%f\n", PeakMemoryOfThisProcess());
  std::fflush(stdout);
}

ProcessCost RunChild(const std::string& role) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  std::string program = self;
  std::string argument = role;
  char* arguments[] = {program.data(), argument.data(), nullptr};
  int report[2];
  if (pipe(report) != 0) throw Error("cannot make a pipe: {}", std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, report[0]);
  pid_t child = 0;
  const int error = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(report[1]);
  if (error) {
    close(report[0]);
    throw Error("cannot start {}: {}", self, std::strerror(error));
  }
  std::string output;
  char buffer[256];
  for (ssize_t count; (count = read(report[0], buffer, sizeof buffer)) > 0;) output.append(buffer, count);
  close(report[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) throw Error("lost the child {}", child);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw Error("the child {} failed ({})", role, status);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  // The last line is the report; a script may have printed before it.
  const size_t line = output.find_last_of('\n', output.size() >= 2 ? output.size() - 2 : 0);
  const double peak = std::strtod(output.c_str() + (line == output.npos ? 0 : line + 1), nullptr);
  return {peak, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void Report(benchmark::State& state, const std::string& role) {
  ProcessCost cost{};
  for (auto _ : state) cost = RunChild(role);
  state.counters["peakMemory"] = cost.reported;
  state.counters["cpuTime"] = cost.cpuTime;
}

// The first script state of a process, with everything that a process makes once for its states: the classes'
// exports, the compiled base script, the check of the stack's layout and the allocator for large blocks.
int MakeFirstState() {
  const auto start = std::chrono::steady_clock::now();
  LuaState::Create();
  std::printf("%f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}

// The window that the application opens headless (1 × 1: it draws into a frame buffer of its own), and
// nothing else: one cleared frame, then out.
int OpenBareWindow() {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1, 1, SDL_WINDOW_OPENGL);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  glFinish();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  ReportPeakMemory();
  return 0;
}

// The folder keeps the data directory between starts, so that every measured start finds a warm cache.
const std::string& StartFolder() {
  static const TemporaryFolder folder("lantern-start");
  static bool filled = false;
  if (!std::exchange(filled, true)) RunChild(std::string(kStartRole) + folder.GetPath());  // fills the cache
  return folder.GetPath();
}

void BareWindowProcess(benchmark::State& state) { Report(state, std::string(kBareWindowRole)); }
BENCHMARK(BareWindowProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void StartProcess(benchmark::State& state) { Report(state, std::string(kStartRole) + StartFolder()); }
BENCHMARK(StartProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void FirstStateProcess(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) seconds = RunChild(std::string(kFirstStateRole)).reported;
  state.counters["seconds"] = seconds;
}
BENCHMARK(FirstStateProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

const Ratio kPeakMemory("Peak memory at GameAppInit, against a bare window with an OpenGL context",
                        "StartProcess:peakMemory", "BareWindowProcess:peakMemory", 1.45);
const Ratio kStartTime("CPU time of a start with a warm cache, against a bare window", "StartProcess:cpuTime",
                       "BareWindowProcess:cpuTime", 2);

}  // namespace

std::optional<int> RunChildRole(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  const std::string_view role = argv[1];
  if (role == kBareWindowRole) return OpenBareWindow();
  if (role == kFirstStateRole) return MakeFirstState();
  if (role.starts_with(kStartRole)) {
    const RunningApp app = RunningApp::InFolder(std::string(role.substr(kStartRole.size())));
    ReportPeakMemory();
    std::_Exit(0);  // at GameAppInit, before anything else can raise the peak
  }
  return std::nullopt;
}

}  // namespace lantern
