/*
 * Starts a program with its output on a pipe and hands that output out line by line. The
 * constructor spawns the child and keeps the pipe's read end; NextLine gathers bytes until a line
 * is whole; Wait reads the rest, reaps the child and judges its exit status. The child's id is
 * positive while it still has to be reaped, which tells the destructor whether to kill it.
 */
#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/error.h"

extern char** environ;

namespace lantern {
namespace {

constexpr size_t kKeptLines = 12;

// Keyed by name, so a setting replaces the inherited variable: A=1 in the environment and A=2 in
// the settings leave just A=2. An entry without an equals sign is dropped.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
  std::map<std::string, std::string> byName;
  const auto add = [&](std::string_view setting) {
    const size_t equals = setting.find('=');
    if (equals != setting.npos) byName[std::string(setting.substr(0, equals))] = setting;
  };
  for (char** variable = environ; *variable; ++variable) add(*variable);
  for (const std::string& setting : settings) add(setting);
  std::vector<std::string> environment;
  for (auto& [name, setting] : byName) environment.push_back(std::move(setting));
  return environment;
}

// The pointers lead into `texts`, which must outlive them unchanged. The null at the end is what
// the spawn call stops at.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, const std::vector<std::string>& settings,
                           Errors errors)
    : _name(arguments.at(0)) {
  std::vector<std::string> environment = EnvironmentWith(settings);
  int output[2];
  // Close-on-exec keeps the pipe's own descriptors out of the children; the copies that the spawn
  // makes as standard output and error stay open.
  if (pipe2(output, O_CLOEXEC) != 0) throw Error("cannot make a pipe: {}", std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  if (errors == Errors::Read) {
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  const int error = posix_spawnp(&_id, _name.c_str(), &actions, nullptr, Pointers(arguments).data(),
                                 Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end, reading would never come to the end of the output.
  close(output[1]);
  if (error) {
    // The destructor does not run when a constructor throws, so the read end is closed here.
    close(output[0]);
    throw Error("cannot start {}: {}", _name, std::strerror(error));
  }
  _output = output[0];
}

ChildProcess::~ChildProcess() {
  if (_output >= 0) close(_output);
  if (_id > 0) {
    kill(_id, SIGKILL);
    waitpid(_id, nullptr, 0);
  }
}

std::optional<std::string> ChildProcess::NextLine(int timeoutSeconds) {
  size_t end;
  while ((end = _unread.find('\n')) == _unread.npos) {
    pollfd ready{.fd = _output, .events = POLLIN};
    // Each wait for more bytes gets the full timeout. The killed child is left for the destructor
    // to reap.
    if (poll(&ready, 1, timeoutSeconds * 1000) == 0) {
      kill(_id, SIGKILL);
      throw Error("{} wrote nothing for {} s", _name, timeoutSeconds);
    }
    char buffer[4096];
    const ssize_t count = read(_output, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (_unread.empty()) return std::nullopt;
      // Output that ends without a line break still yields its last line: "a\nb" gives a, then b,
      // then nothing.
      _unread += '\n';
      continue;
    }
    _unread.append(buffer, count);
  }
  std::string line = _unread.substr(0, end);
  _unread.erase(0, end + 1);
  _lastLines.push_back(line);
  if (_lastLines.size() > kKeptLines) _lastLines.erase(_lastLines.begin());
  return line;
}

void ChildProcess::Wait() {
  // Reading comes first, because a child blocked on a full pipe would never exit. A blank line
  // does not end the loop.
  while (NextLine()) {
  }
  int status = 0;
  if (waitpid(_id, &status, 0) != _id) throw Error("lost the child {}", _name);
  // The child is reaped and its id may be used again, so the destructor must not signal it.
  _id = 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  std::string lines;
  for (const std::string& line : _lastLines) lines += "\n  " + line;
  throw Error("{} failed ({}); it ended with:{}", _name, status, lines);
}

}  // namespace lantern
