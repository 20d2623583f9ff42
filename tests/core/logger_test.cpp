#include "core/logger.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "support/test_files.h"

namespace lantern {
namespace {

TEST(Logger, AnUndefinedLevelMeansDebug) {
  for (const int level : {-1, 5, 7}) {
    Logger::SetLogLevel(LogLevelType::Error);
    Logger::SetLogLevel(LogLevelType(level));
    EXPECT_EQ(Logger::GetLogLevel(), LogLevelType::Debug) << level;
  }
}

// What a line written at a level leaves in the error list that scripts read.
TEST(Logger, FiltersListsAndCapturesTheEngineLog) {
  constexpr std::string_view kEmptyLine = "WriteLog Error, string.IsNullOrEmpty(logs), trace:";
  struct Case {
    const char* name;
    LogLevelType level;
    std::function<void()> write;
    std::optional<std::string> listed;
  };
  const Case cases[] = {
      {"silence keeps errors out", LogLevelType::Silence, [] { Logger::Error("x"); }, std::nullopt},
      {"a missing part adds nothing", LogLevelType::Error,
       [] { Logger::Error("a", std::optional<std::string>(), "b"); }, "ab"},
      {"braces stay as they are", LogLevelType::Error, [] { Logger::Error("{0}"); }, "{0}"},
      {"an empty line becomes an error", LogLevelType::Debug, [] { Logger::Info(""); },
       std::string(kEmptyLine)},
      {"below the level an empty line is nothing", LogLevelType::Warning, [] { Logger::Info(""); },
       std::nullopt},
      {"an engine warning is filtered", LogLevelType::Error,
       [] { Logger::LogCallback("careful", "\ntrace", LogKind::Warning); }, std::nullopt},
      {"an engine exception keeps its trace", LogLevelType::Error,
       [] { Logger::LogCallback("boom", "\ntrace", LogKind::Exception); }, "boom\ntrace"},
      {"an engine assertion keeps its trace", LogLevelType::Error,
       [] { Logger::LogCallback("false", "\nat", LogKind::Assertion); }, "false\nat"},
      {"an engine message is information", LogLevelType::Debug,
       [] { Logger::LogCallback("note", "\ntrace", LogKind::Message); }, std::nullopt},
  };
  for (const Case& test : cases) {
    Logger::SetLogLevel(test.level);
    test.write();
    const std::optional<std::string> listed = Logger::TakeLastErrors();
    if (test.listed == kEmptyLine) {
      ASSERT_TRUE(listed) << test.name;
      EXPECT_TRUE(listed->starts_with(kEmptyLine)) << test.name << ": " << *listed;
    } else {
      EXPECT_EQ(listed, test.listed) << test.name;
    }
  }
}

// The lines of every log file, day by day and file by file.
std::vector<std::string> ReadLogLines(const std::string& logPath, size_t* largestFile) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(logPath)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::ranges::sort(files);
  std::vector<std::string> lines;
  for (const auto& file : files) {
    const std::string text = ReadWholeFile(file.string()).value();
    *largestFile = std::max(*largestFile, text.size());
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
  }
  return lines;
}

// Enough lines to fill more than one file, while the main thread closes the file and takes the errors.
TEST(LoggingAcrossThreads, KeepsEveryLineWholeAndInTheOrderOfItsThread) {
  constexpr int kThreads = 4;
  constexpr int kEach = 2500;
  const ScratchFolder folder;
  QZE::Init(folder.GetPath() + "/", LogLevelType::Debug);
  const std::string padding(100, 'x');

  std::atomic<int> running = kThreads;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int line = 0; line < kEach; ++line) {
        if (line % 10 == 0) {
          Logger::Error("worker ", thread, " line ", line, " ", padding);
        } else {
          Logger::Info("worker ", thread, " line ", line, " ", padding);
        }
      }
      --running;
    });
  }
  for (int round = 0; running > 0; ++round) {
    Logger::TakeLastErrors();
    if (round % 50 == 0) QZE::FlushLogs();
    if (round % 70 == 0) Logger::SetLogLevel(LogLevelType::Debug);
  }
  threads.clear();

  size_t largestFile = 0;
  const std::vector<std::string> lines = ReadLogLines(QZE::LogPath(), &largestFile);
  EXPECT_LE(largestFile, size_t{1} << 20);
  const std::regex form(R"(\d\d:\d\d:\d\d\.\d{3} \[(Error|Info)\] worker (\d) line (\d+) x{100})");
  std::map<int, int> nextOf;
  for (const std::string& line : lines) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(line, parts, form)) << line;
    const int thread = std::stoi(parts[2]);
    const int number = std::stoi(parts[3]);
    ASSERT_EQ(number, nextOf[thread]++) << "worker " << thread;
    EXPECT_EQ(parts[1], number % 10 == 0 ? "Error" : "Info") << line;
  }
  for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(nextOf[thread], kEach);
}

}  // namespace
}  // namespace lantern
