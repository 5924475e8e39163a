// Bad command lines: each is one clear line on stderr and exit code 2, never a
// silently clamped number, an empty name taken as the default, or a run that
// goes on for ever.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineOptions.h"

namespace {
// One command line that must be refused, without the program name, which RunCommandLine puts in
// front. The phrase may stand anywhere in the first line, so a row can leave out the end of a long
// message.
struct BadLine {
  std::vector<std::string> args;
  const char* said;  // part of the first line on stderr
};

// Each row is run by the first test below and must give exit code 2. The number rows sit on both
// sides of the allowed range: 1000000001 is one past the limit of --frames, -5 is below it, and
// the twenty-digit number does not fit in 64 bits, so a parser that wrapped or clamped would be
// caught. "+5" is refused although its value is in range.
const BadLine kBadLines[] = {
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
    // Two ways to run at once were once settled by which came first in the code.
    {{"--headless", "--scenario", "a.scn", "--random-input", "5"},
     "--scenario and --random-input are two ways to run: choose one"},
    {{"--check-content", "--autoplay"}, "--check-content and --autoplay are two ways to run: choose one"},
    {{"--headless", "--autoplay", "--scenario", "a.scn"}, "--autoplay and --scenario are two ways to run"},
    {{"--bench-draw", "--check-content"}, "--bench-draw and --check-content are two ways to run"},
    {{"--headless", "--levels", "1-3"}, "--levels chooses what --autoplay plays: add --autoplay"},
    {{"--headless", "--scenario"}, "--scenario needs at least one file"},
    {{"--fly"}, "unknown option \"--fly\""},
    {{"--replay"}, "--replay needs a file"},
    {{"--replay", "a.replay", "--scenario", "a.scn"}, "--replay and --scenario are two ways to run"},
    {{"--headless", "--scenario", "a.scn", "--record", "r.replay"}, "--record records play, not --scenario"},
    {{"--replay", "/nonexistent/a.replay"}, "cannot read the replay file /nonexistent/a.replay"},
    {{"--replay", "a.replay", "--frames", "3"}, "--frames does nothing with --replay: leave it out"},
    // An option the chosen run would not read was once dropped without a word.
    {{"--headless", "--scenario", "a.scn", "--frames", "3"}, "--frames does nothing with --scenario: leave it out"},
    {{"--check-content", "--scene", "Menu"}, "--scene does nothing with --check-content: leave it out"},
    {{"--headless", "--random-input", "5", "--window", "640x480"}, "--window does nothing with --random-input"},
    {{"--headless", "--touch", "--frames", "1"}, "--touch needs the window: leave out --headless"},
    {{"--headless", "--autoplay", "--stats"}, "--stats needs the window: leave out --headless"},
};

// Runs the whole program in this process as if started with these words, and hands back its exit
// code and, in err, what it wrote to stderr.
int RunCommandLine(const std::vector<std::string>& args, std::string& err) {
  std::vector<std::string> words = {"busyhouse"};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers go into the strings of words, so they are taken after the last insert: a vector
  // that grows moves its strings, and the characters of a short one move along with it.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  ::testing::internal::CaptureStderr();
  int rc = RunBusyHouse(static_cast<int>(argv.size()), argv.data());
  // This also ends the capture and gives stderr back. GoogleTest allows one capture at a time, so
  // it has to happen before the next call of this function.
  err = ::testing::internal::GetCapturedStderr();
  return rc;
}
}  // namespace

TEST(CommandLine, OutOfRangeEmptyAndMissingValuesAreOneClearErrorWithCodeTwo) {
  for (const BadLine& c : kBadLines) {
    std::string joined;
    // The brackets keep an empty argument visible in the trace: --seed followed by "" reads as
    // [--seed] [].
    for (const std::string& a : c.args) joined += "[" + a + "] ";
    SCOPED_TRACE(joined);
    std::string err;
    EXPECT_EQ(RunCommandLine(c.args, err), 2);
    // Without a line break find gives npos, and substr then takes the whole text.
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_NE(first.find(c.said), std::string::npos) << err;
  }
}

TEST(CommandLine, AMissingContentFolderIsNamedInOneLine) {
  std::string err;
  EXPECT_EQ(RunCommandLine({"--check-content", "--content", "/nonexistent/busyhouse"}, err), 2);
  // The whole of stderr is compared, so a second line of error would fail the test as well.
  EXPECT_EQ(err, "busyhouse: --content /nonexistent/busyhouse is not a content folder (no scenes folder in it)\n");
}

// A file named as the store's folder once played on, saved nothing and exited 0.
TEST(CommandLine, APrefsFolderThatIsAFileIsRefused) {
  const std::string file = ::testing::TempDir() + "/busyhouse-prefs-is-a-file";
  // The stream is a temporary that closes at the end of this statement, so the file is on disk
  // before the program looks at it.
  std::ofstream(file) << "{}";
  std::string err;
  EXPECT_EQ(RunCommandLine({"--headless", "--prefs", file, "--frames", "1"}, err), 2);
  EXPECT_EQ(err.substr(0, err.find('\n')), "busyhouse: --prefs \"" + file + "\" is a file, not a folder");
}

// A long word once filled the error four times over: it is named once, cut.
TEST(CommandLine, ALongValueIsNamedOnceAndShortened) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
    // The exit codes differ: a scene name the content does not have gives 1, while an unknown
    // option or a bad range gives 2.
    int code;
  };
  // The length must agree with the "(100000 characters)" expected below.
  const std::string huge(100000, 'x');
  const Case cases[] = {
      {{"--headless", "--scene", huge, "--frames", "1"}, "names no scene of the content", 1},
      {{"--headless", huge}, "unknown option", 2},
      {{"--headless", "--autoplay", "--levels", huge}, "--levels takes a range of level numbers", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::string err;
    EXPECT_EQ(RunCommandLine(c.args, err), c.code);
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_NE(first.find(c.said), std::string::npos) << first.substr(0, 300);
    // The opening quote, 80 letters and the dots together pin the cut at exactly 80 characters.
    EXPECT_NE(first.find("\"" + std::string(80, 'x') + "...\" (100000 characters)"), std::string::npos)
        << first.substr(0, 300);
    // One uncut copy of the value would already be 25 times this limit.
    EXPECT_LT(err.size(), 4000u) << "the value is named once";
  }
}

// The log on a full disk once reported success.
TEST(CommandLine, ALogFileThatCannotBeWrittenFailsTheRun) {
  std::string err;
  // On Linux /dev/full opens normally and then fails each write with "no space left", so the error
  // can show only once the log is written. The command line itself is good, hence code 1 and not
  // 2.
  EXPECT_EQ(RunCommandLine({"--headless", "--log", "/dev/full", "--frames", "5"}, err), 1);
  EXPECT_NE(err.find("busyhouse: the log file /dev/full could not be written in full"), std::string::npos) << err;
}

// What the tests, the benchmarks and the README use goes together.
TEST(CommandLine, TheRunsInUseStillParse) {
  // These lines go to the parser alone and nothing is run, so a.scn and the other files need not
  // exist. The empty list is a start without options.
  const std::vector<std::vector<std::string>> good = {
      {},
      {"--headless", "--frames", "600", "--scene", "Menu", "--seed", "3"},
      {"--headless", "--scenario", "a.scn", "b.scn", "--prefs", "/tmp", "--seed", "2", "--log", "x.log"},
      {"--headless", "--random-input", "180", "--seed", "7"},
      {"--check-content", "--content", "/tmp", "--log", "x.log"},
      {"--headless", "--autoplay", "--levels", "1-25", "--frames", "10"},
      {"--autoplay", "--scene", "Splash", "--frames", "150", "--screenshot", "x.png", "--touch", "--window", "800x600"},
      {"--bench-draw", "--prefs", "/tmp", "--render-scale", "1", "--frames", "60", "--screenshot", "x.png"},
      {"--scene", "GamePlay", "--stats", "--no-batching", "--fullscreen"},
  };
  for (const auto& words : good) {
    std::string joined;
    for (const std::string& w : words) joined += w + " ";
    // A fresh choice for each line, so that no option carries over from the line before.
    CommandLineChoice choice;
    // Parse returns the text of the problem, and an empty text means the line was accepted.
    EXPECT_EQ(CommandLineOptions::Parse(words, choice), "") << joined;
  }
}
