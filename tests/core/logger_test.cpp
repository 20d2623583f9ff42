#include "core/logger.h"

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lantern
