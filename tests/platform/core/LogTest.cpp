// Every line has a level; what a person reads (the console, the log file)
// shows from a chosen level up and without the lines' colour markup, while
// memory keeps every line exactly as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TempFolderPath.h"

namespace {
TEST(Log, MarkupIsTakenOutAndOtherTextKept) {
  struct Case {
    const char* written;
    const char* read;
  };
  const Case cases[] = {
      {"<color=green>Closed door: Main</color>", "Closed door: Main"},
      {"<color=#ff0000ff>red</color> and <b>bold</b>, <i>slanted</i>, <size=14>big</size>", "red and bold, slanted, big"},
      {"<color=yellow>no end tag", "no end tag"},
      {"a < b and c > d", "a < b and c > d"},
      {"<colour=red>kept</colour>", "<colour=red>kept</colour>"},
      {"<color=green", "<color=green"},
      {"<color=<b>x</b>", "<color=x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutMarkup(c.written), c.read) << c.written;
}

TEST(Log, LevelsHaveTheirNames) {
  for (LogLevel l : {LogLevel::Diagnostic, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    EXPECT_EQ(LogLevelFromName(LogLevelName(l)), l);
  EXPECT_EQ(std::string(LogLevelName(LogLevel::Diagnostic)), "diagnostic");
  for (const char* bad : {"", "Info", "debug", "errors"}) EXPECT_FALSE(LogLevelFromName(bad)) << bad;
}

// The file shows from its level up; memory, as the scenario runner reads it,
// gets every line with its markup.
TEST(Log, TheFileShowsFromItsLevelUpAndMemoryKeepsEverything) {
  const auto dir = TempFolderPath("busyhouse-log");
  std::filesystem::create_directories(dir);
  struct Case {
    LogLevel shown;
    const char* file;
  };
  const Case cases[] = {
      {LogLevel::Diagnostic, "Point is Active\nready\nslow\nbroken door\n"},
      {LogLevel::Info, "ready\nslow\nbroken door\n"},
      {LogLevel::Warning, "slow\nbroken door\n"},
      {LogLevel::Error, "broken door\n"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / (std::string(LogLevelName(c.shown)) + ".log")).string();
    auto memory = std::make_shared<MemorySink>();
    {
      auto file = std::make_shared<FileSink>(path, c.shown);
      ASSERT_TRUE(file->ok());
      Log::ClearSinks();
      Log::AddSink(file);
      Log::AddSink(memory);
      Debug::LogDiagnostic("Point is Active");
      Debug::Log("ready");
      Debug::LogWarning("slow");
      Debug::LogError("<color=red>broken door</color>");
      Log::ClearSinks();
    }
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_EQ(text.str(), c.file) << LogLevelName(c.shown);
    ASSERT_EQ(memory->lines.size(), 4u);
    EXPECT_EQ(memory->lines[0].level, LogLevel::Diagnostic);
    EXPECT_EQ(memory->lines[3].text, "<color=red>broken door</color>");
  }
  std::filesystem::remove_all(dir);
}
}  // namespace
