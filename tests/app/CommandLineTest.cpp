// Bad command lines: each is one clear line on stderr and exit code 2, never a
// silently clamped number, an empty name taken as the default, or a run that
// goes on for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
struct BadLine {
  std::vector<std::string> args;
  const char* said;  // part of the first line on stderr
};

const BadLine kBad[] = {
    {{"--headless", "--frames", "99999999999999999999"}, "--frames needs a whole number from 0 to 1000000000"},
    {{"--headless", "--frames", "1000000001"}, "--frames needs a whole number from 0 to"},
    {{"--headless", "--frames", "-5"}, "--frames needs a whole number"},
    {{"--headless", "--frames", "+5"}, "--frames needs a whole number"},
    {{"--headless", "--seed", "99999999999999999999", "--frames", "1"}, "--seed needs a whole number from 0 to"},
    {{"--headless", "--seed", "", "--frames", "1"}, "--seed needs a whole number"},
    {{"--headless", "--scene", "", "--frames", "1"}, "--scene needs a scene name"},
    {{"--headless", "--prefs", "", "--frames", "1"}, "--prefs needs a folder"},
    {{"--headless", "--log-level", "loud", "--frames", "1"}, "--log-level needs error, warning, info or diagnostic"},
    {{"--headless", "--log-level"}, "--log-level needs"},
    {{"--headless", "--content", "/nonexistent", "--frames", "1"},
     "--content /nonexistent is not a content folder"},
};

int RunCommandLine(const std::vector<std::string>& args, std::string& err) {
  std::vector<std::string> words = {"busyhouse"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  ::testing::internal::CaptureStderr();
  int rc = RunBusyHouse(static_cast<int>(argv.size()), argv.data());
  err = ::testing::internal::GetCapturedStderr();
  return rc;
}
}  // namespace

TEST(CommandLine, OutOfRangeEmptyAndMissingValuesAreOneClearErrorWithCodeTwo) {
  for (const BadLine& c : kBad) {
    std::string joined;
    for (const std::string& a : c.args) joined += "[" + a + "] ";
    SCOPED_TRACE(joined);
    std::string err;
    EXPECT_EQ(RunCommandLine(c.args, err), 2);
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_NE(first.find(c.said), std::string::npos) << err;
  }
}

TEST(CommandLine, AMissingContentFolderIsNamedInOneLine) {
  std::string err;
  EXPECT_EQ(RunCommandLine({"--check-content", "--content", "/nonexistent/busyhouse"}, err), 2);
  EXPECT_EQ(err, "busyhouse: --content /nonexistent/busyhouse is not a content folder (no scenes folder in it)\n");
}
