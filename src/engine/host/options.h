// The command line.
#pragma once

#include <optional>
#include <string>

namespace lantern {

struct Options {
  // What `main` returns when parsing the options or starting the host throws.
  static constexpr int kUsageExitCode = 2;

  // Throws an Error of one line for a bad option. Gives nothing after printing the text of --help.
  static std::optional<Options> Parse(int argc, const char* const* argv);

  std::string package;
  std::string data;
  int width = 1280;
  int height = 720;
  bool headless = false;
  std::optional<double> fixedStep;
  std::optional<int> frames;
  std::string input;
};

}  // namespace lantern
