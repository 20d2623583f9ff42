#include "platform/device/process_list.h"

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "core/logger.h"
#include "engine/base/error.h"
#include "engine/base/scope_exit.h"
#include "engine/base/text_util.h"
#include "engine/text/unicode.h"
#include "platform/file_descriptor.h"

namespace lantern {
namespace {

// A program that never stops printing must not use up the memory.
constexpr size_t kMaxOutputSize = 256 * 1024 * 1024;

std::vector<std::string> MakeCommand(const std::string& fileName, std::string_view arg) {
  std::vector<std::string> words{fileName};
  bool quoted = false;
  bool inWord = false;
  for (const char character : arg) {
    if (!quoted && kBlanks.find(character) != kBlanks.npos) {
      inWord = false;
      continue;
    }
    if (!inWord) words.emplace_back();
    inWord = true;
    if (character == '"') {
      quoted = !quoted;
    } else {
      words.back() += character;
    }
  }
  return words;
}

// Its other two streams lead nowhere, so that it can neither wait for input nor fill a pipe that nobody
// reads.
pid_t Spawn(std::vector<std::string> command, const FileDescriptor& output) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const ScopeExit release([&actions] { posix_spawn_file_actions_destroy(&actions); });
  posix_spawn_file_actions_adddup2(&actions, output.Get(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = 0;
  if (const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ)) {
    throw std::system_error(failure, std::generic_category(), command[0]);
  }
  return child;
}

std::string ReadToEnd(const FileDescriptor& source) {
  std::string text;
  char chunk[16384];
  while (const ssize_t count = CheckSystemCall(TEMP_FAILURE_RETRY(read(source.Get(), chunk, sizeof chunk)))) {
    text.append(chunk, count);
    if (text.size() > kMaxOutputSize) throw Error("The program's output does not end");
  }
  return text;
}

std::string Run(std::vector<std::string> command) {
  int ends[2];
  CheckSystemCall(pipe2(ends, O_CLOEXEC));
  const FileDescriptor readEnd(ends[0]);
  FileDescriptor writeEnd(ends[1]);
  const pid_t child = Spawn(std::move(command), writeEnd);
  writeEnd.Close();
  const ScopeExit reap([child] { TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0)); });
  try {
    return ReadToEnd(readEnd);
  } catch (const std::exception&) {
    kill(child, SIGKILL);
    throw;
  }
}

std::string JoinFields(std::string_view line, std::string_view separator) {
  std::string joined;
  while (!line.empty()) {
    const std::string_view field = line.substr(0, line.find_first_of(kBlanks));
    joined.append(field).append(separator);
    line = TrimStart(line.substr(field.size()));
  }
  while (joined.ends_with(separator)) joined.resize(joined.size() - separator.size());
  return joined;
}

}  // namespace

std::optional<std::string> CheckRuntimeProcessList(const std::string& fileName, std::string_view arg) {
  Logger::Info("------check process begin------");
  try {
    return Run(MakeCommand(fileName, arg));
  } catch (const std::exception& error) {
    Logger::Warn(error.what());
    return std::nullopt;
  }
}

std::optional<std::string> AnalysisProcessInfoByPackName(std::string_view packName, std::string_view process,
                                                         char32_t splitFlag) {
  if (packName.empty() || process.empty()) return std::nullopt;
  Logger::Info("------analysis Process Info begin------");
  for (const std::string_view line : Split(process, '\n')) {
    if (line.find(packName) != line.npos) return JoinFields(line, ToUtf8(std::u32string(1, splitFlag)));
  }
  return std::nullopt;
}

}  // namespace lantern
