// Another program that a benchmark starts, reads and waits for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace lantern {

class ChildProcess {
 public:
  enum class Errors { Read, Dropped };

  // Starts `arguments[0]`, found on the path, with the environment of this process and the given "NAME=value"
  // settings over it. Its standard output comes through NextLine, and its standard error too unless dropped.
  ChildProcess(std::vector<std::string> arguments, const std::vector<std::string>& settings = {},
               Errors errors = Errors::Read);
  // Kills a child that is still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line that it wrote, or nothing once its output has ended. Throws, and kills it, when no line
  // comes within the timeout.
  std::optional<std::string> NextLine(int timeoutSeconds = 120);
  // Reads its output to the end and waits for it. Throws, with its last lines, unless it exited with 0.
  void Wait();

 private:
  std::string _name;
  pid_t _id = 0;
  int _output = -1;
  std::string _unread;
  std::vector<std::string> _lastLines;
};

}  // namespace lantern
