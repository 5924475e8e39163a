// The README's tables of scenario commands and command-line options are the
// ones the tables in the code print, so the two cannot drift apart. When
// this fails, paste the printed table over the README's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLineOptions.h"
#include "app/scenario/ScenarioCommands.h"

namespace {
std::string Readme() {
  std::ifstream in(BH_SOURCE_DIR "/README.md", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Rows of the README that start with `start` but are not in `table`: a
// second, stale copy of a row elsewhere.
std::string StrayRows(const std::string& readme, const std::string& table, const std::string& start) {
  std::string stray;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(start, 0) == 0 && table.find(line + "\n") == std::string::npos) stray += line + "\n";
  return stray;
}
}  // namespace

TEST(ReadmeTables, TheScenarioCommandsAreTheTablesRows) {
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty()) << "README.md not found";
  const std::string table = ScenarioCommands::MarkdownTable();
  EXPECT_NE(readme.find(table), std::string::npos) << "README.md should hold this table as it is:\n" << table;
  EXPECT_EQ(StrayRows(readme, table, "| `expect "), "");
}

TEST(ReadmeTables, TheCommandLineOptionsAreTheTablesRows) {
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty()) << "README.md not found";
  const std::string table = CommandLineOptions::MarkdownTable();
  EXPECT_NE(readme.find(table), std::string::npos) << "README.md should hold this table as it is:\n" << table;
  EXPECT_EQ(StrayRows(readme, table, "| `--"), "");
}

// The tables themselves: every row can be found by its name and says what
// it does, and no two rows share a name.
TEST(ReadmeTables, EveryRowIsNamedOnceAndDescribed) {
  for (const ScenarioCommand& row : ScenarioCommands::All()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ScenarioCommands::Find(row.name), &row);
    EXPECT_EQ(row.usage.rfind(row.name, 0), 0u) << "the usage starts with the name";
    EXPECT_FALSE(row.effect.empty());
    EXPECT_LE(row.minArgs, row.maxArgs);
    EXPECT_TRUE(row.run);
  }
  for (const CommandLineOption& o : CommandLineOptions::All()) {
    SCOPED_TRACE(o.flag);
    int same = 0;
    for (const CommandLineOption& p : CommandLineOptions::All()) same += std::string(o.flag) == p.flag;
    EXPECT_EQ(same, 1);
    EXPECT_NE(std::string(o.help), "");
    EXPECT_EQ(std::string(o.needs).empty(), std::string(o.argument).empty()) << "a word, and what it must be";
  }
}
