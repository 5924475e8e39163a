// The scenario runner on the demo room: passes, failures with their line,
// errors that stop the file, and a fresh state for every file.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // GoogleTest skips every test of a suite whose SetUpTestSuite fails an
  // assertion, and a skipped test passes for CTest: the session's set-up is
  // kept here and asserted by each test, so a broken set-up fails them all.
  static void SetUpTestSuite() {
    SessionOptions o;
    o.logToStderr = false;
    o.prefsDir = ::testing::TempDir() + "/busyhouse-runner-prefs";
    sessionReady = GameSession::Setup(o);
  }
  void SetUp() override { ASSERT_TRUE(sessionReady) << "the game session could not be set up (is the content found?)"; }
  static inline bool sessionReady = false;
  // Runs a script and returns what it printed; `failures` gets the count.
  std::string Run(const std::string& text, int& failures) {
    ScenarioRunner runner({});
    ::testing::internal::CaptureStdout();
    failures = runner.RunText(text, "t.scn");
    return ::testing::internal::GetCapturedStdout();
  }
};
}  // namespace

TEST_F(ScenarioRunnerTest, PassingExpectationsAreCountedAndTheFileCloses) {
  int failures = -1;
  std::string out = Run("load Demo\nwait 1\nexpect field DemoCounter.count 1\nexpect scene Demo\n", failures);
  EXPECT_EQ(failures, 0);
  EXPECT_NE(out.find("t.scn: 2 passed, 0 failed"), std::string::npos) << out;
}

TEST_F(ScenarioRunnerTest, AFailedExpectationNamesItsLineAndTheRunGoesOn) {
  int failures = 0;
  std::string out = Run("load Demo\n\nexpect field DemoCounter.count 9\nexpect active name:/Room/Lamp false\n"
                        "expect scene Demo\n",
                        failures);
  EXPECT_EQ(failures, 2);
  EXPECT_NE(out.find("t.scn:3: expected DemoCounter.count = 9, got 0"), std::string::npos) << out;
  EXPECT_NE(out.find("t.scn:4: expected name:/Room/Lamp active false, got true"), std::string::npos) << out;
  EXPECT_NE(out.find("t.scn: 1 passed, 2 failed"), std::string::npos) << out;
}

TEST_F(ScenarioRunnerTest, UnknownCommandsAndMalformedLinesFailBeforeAnythingRuns) {
  int failures = 0;
  std::string out = Run("prefs set Level 3\nfly away\nexpect prefs Level 3\n", failures);
  EXPECT_EQ(failures, 1);
  EXPECT_NE(out.find("t.scn:2: error: unknown command \"fly\""), std::string::npos) << out;
  EXPECT_NE(out.find("t.scn: 0 passed, 1 failed"), std::string::npos) << out;
}

TEST_F(ScenarioRunnerTest, ErrorsStopTheFileWithTheirLine) {
  struct Case {
    const char* script;
    const char* printed;
  };
  const Case cases[] = {
      {"load Demo\nexpect active what:ever true\nexpect scene Demo\n", "t.scn:2: error: unknown address form"},
      {"load Demo\nexpect active class:Nobody true\n", "t.scn:2: error: unknown class \"Nobody\""},
      {"load Nowhere\nexpect scene Nowhere\n", "t.scn:1: error: scene \"Nowhere\" could not be loaded"},
      {"load Demo\ncall DemoSwitch.Fly\n", "t.scn:2: error: class DemoSwitch has no callable method \"Fly\""},
      {"load Demo\ncall DemoSwitch.Shade\n", "t.scn:2: error: DemoSwitch.Shade takes an integer"},
      {"load Demo\nads close\n", "t.scn:2: error: a full-screen ad to close, got none showing"},
      {"load Demo\nads main.popup fill\n", "t.scn:2: error: \"main.popup\" is no ad format"},
      {"frames many\n", "t.scn:1: error: \"many\" is not a number of frames"},
      {"date 2026-13-01 10:00\n", "t.scn:1: error: \"2026-13-01 10:00\" is not a date"},
      // The device takes the file but not its bytes: a write that fails says so.
      {"load Demo\ndump /dev/full\n", "t.scn:2: error: cannot write /dev/full"},
  };
  for (const Case& c : cases) {
    int failures = 0;
    std::string out = Run(c.script, failures);
    EXPECT_EQ(failures, 1) << c.script << out;
    EXPECT_NE(out.find(c.printed), std::string::npos) << c.script << "\n" << out;
    EXPECT_NE(out.find("t.scn: 0 passed, 1 failed"), std::string::npos) << out;
  }
}

TEST_F(ScenarioRunnerTest, AnAddressThatFindsNothingIsAFailureNotAnError) {
  int failures = 0;
  std::string out = Run("load Demo\nexpect active name:/Room/Sofa true\nexpect missing name:/Room/Sofa\n"
                        "expect missing tag:Lamp\n",
                        failures);
  EXPECT_EQ(failures, 2);
  EXPECT_NE(out.find("t.scn:2: expected name:/Room/Sofa to exist, got nothing at name:/Room/Sofa"), std::string::npos)
      << out;
  EXPECT_NE(out.find("t.scn:4: expected tag:Lamp missing, got /Room/Lamp"), std::string::npos) << out;
}

TEST_F(ScenarioRunnerTest, EveryFileStartsWithAFreshStoreAndRuntime) {
  int failures = 0;
  Run("prefs set Level 5\nload Demo\nwait 2\n", failures);
  ASSERT_EQ(failures, 0);
  std::string out = Run("expect prefs Level absent\nexpect scene none\nload Demo\nexpect field DemoCounter.count 0\n",
                        failures);
  EXPECT_EQ(failures, 1) << out;  // "expect scene none" fails: no scene is loaded yet
  EXPECT_NE(out.find("t.scn:2: expected scene none, got no scene"), std::string::npos) << out;
  EXPECT_NE(out.find("t.scn: 2 passed, 1 failed"), std::string::npos) << out;
}

TEST_F(ScenarioRunnerTest, PrefsLogAndTimeCommands) {
  int failures = 0;
  std::string out = Run(
      "prefs set Music 1\nprefs set Sound 0\nprefs unset Sound\nexpect prefs Music 1\nexpect prefs Sound absent\n"
      "prefs clear\nexpect prefs Music absent\nload Demo\nwait 1\nlog mark\nexpect nolog \"tick 1\"\n"
      "wait 1\nexpect log \"tick 2\"\nexpect logcount \"tick 2\" 1\nexpect timescale 1\n",
      failures);
  EXPECT_EQ(failures, 0) << out;
  EXPECT_NE(out.find("t.scn: 7 passed, 0 failed"), std::string::npos) << out;
}

// Files that test nothing once "passed" with exit 0; a byte-order mark once
// became an invisible unknown command; a huge line once filled the output.
TEST_F(ScenarioRunnerTest, EmptyOddAndOverlongFilesAreErrors) {
  struct Case {
    const char* name;
    std::string text;
    int failures;
    std::string said;
  };
  const std::string longWord(5000, 'x');
  const Case cases[] = {
      {"empty", "", 1, "t.scn:0: error: the file holds no commands"},
      {"only comments", "# nothing\n   \n# here\n", 1, "t.scn:0: error: the file holds no commands"},
      {"byte-order mark", "\xEF\xBB\xBFload Demo\nexpect scene Demo\n", 0, "t.scn: 1 passed, 0 failed"},
      {"long word", longWord + "\n", 1, "t.scn:1: error: unknown command \"" + std::string(200, 'x') + "...\""},
      {"negative count", "load Demo\nexpect logcount \"a\" -1\n", 1,
       "t.scn:2: error: the count \"-1\" is not a count from 0 to 2147483647"},
      {"huge count", "load Demo\nexpect played Beep 99999999999\n", 1, "the count \"99999999999\" is not a count"},
      {"negative tolerance", "load Demo\nexpect position name:/Room 0 0 0 -1\n", 1,
       "t.scn:2: error: the tolerance \"-1\" is not a number from 0 to 1000000"},
      {"endless tolerance", "load Demo\nexpect near name:/Room name:/Room inf\n", 1, "the tolerance \"inf\""},
      {"degrees", "load Demo\nexpect facing name:/Room name:/Room 400\n", 1,
       "the tolerance in degrees \"400\" is not a number from 0 to 180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int failures = -1;
    std::string out = Run(c.text, failures);
    EXPECT_EQ(failures, c.failures);
    EXPECT_NE(out.find(c.said), std::string::npos) << out.substr(0, 600);
    EXPECT_LT(out.size(), 1000u);
  }
}

TEST_F(ScenarioRunnerTest, AFolderGivenAsAScenarioFileIsAnError) {
  ScenarioRunner runner({});
  ::testing::internal::CaptureStdout();
  int failures = runner.RunFile(::testing::TempDir());
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(failures, 1);
  EXPECT_NE(out.find(":0: error: cannot read the scenario file"), std::string::npos) << out;
}

// Every expectation in both directions: after the same steps, one line that
// must hold and lines that must fail. The failing lines sit just beside the
// truth (one line too many, a count one off either way, just out of reach),
// so a comparison loosened to >=, <=, "at most one" or a wider tolerance
// makes this test fail instead of turning game checks into ones that pass.
TEST_F(ScenarioRunnerTest, EveryExpectationHoldsWhenTrueAndFailsJustBesideTheTruth) {
  struct Case {
    const char* steps;
    const char* holds;
    std::vector<const char*> fails;
  };
  const char* demo = "load Demo\nwait 2\n";
  const char* walk = "load DemoWalk\n";
  const char* typing = "prefs set Sound 1\nprefs set Level 0\nload GamePlay\nclick name:/UI/TextPanel/Card/OKButton\n"
                       "frames 8\n";
  // A pause asks for an interstitial; the second network's is up by the second pause.
  const char* ad = "prefs set ULockLevel 5\nstart\nwait 2.5\nclick name:/Canvas/MenuPanel/Buttons/PlayButton\n"
                   "frames 2\nclick name:/Canvas/LevelPanel/Grid/Level00\nframes 2\n"
                   "click name:/UI/TextPanel/Card/OKButton\nclick name:/UI/HUD/PauseButton\nwait 1.1\n"
                   "click name:/UI/PausePanel/Card/ResumeButton\nwait 1\nclick name:/UI/HUD/PauseButton\n";
  const Case cases[] = {
      {demo, "expect active name:/Room/Lamp true", {"expect active name:/Room/Lamp false"}},
      {demo, "expect missing name:/Room/Sofa", {"expect missing name:/Room/Lamp"}},
      {demo, "expect timescale 1", {"expect timescale 0.999", "expect timescale 0"}},
      {demo, "expect field DemoCounter.count 2",
       {"expect field DemoCounter.count 1", "expect field DemoCounter.count 3"}},
      {"prefs set Level 3\n", "expect prefs Level 3",
       {"expect prefs Level 2", "expect prefs Level 4", "expect prefs Level absent", "expect prefs Music 3"}},
      {demo, "expect log \"tick 2\"", {"expect log \"tick 3\"", "expect log \"tick\""}},
      {demo, "expect nolog \"tick 3\"", {"expect nolog \"tick 2\""}},
      {"load Demo\nwait 1\nlog mark\nwait 2\n", "expect logcount \"tick 2\" 1",
       {"expect logcount \"tick 2\" 0", "expect logcount \"tick 2\" 2", "expect logcount \"tick 1\" 1"}},
      {demo, "expect scene Demo", {"expect scene Menu"}},
      {demo, "expect position name:/Room/Lamp 0 2.5 0",
       {"expect position name:/Room/Lamp 0 2.52 0", "expect position name:/Room/Lamp 0.1 2.5 0 0.05"}},
      {demo, "expect near name:/Room/Lamp name:/Room/Switch 3.2",
       {"expect near name:/Room/Lamp name:/Room/Switch 3.1", "expect near name:/Room/Lamp name:/Room/Switch"}},
      {demo, "expect facing name:/Camera name:/Room/Lamp 13",
       {"expect facing name:/Camera name:/Room/Lamp 12", "expect facing name:/Camera name:/Room/Lamp"}},
      {walk, "expect controller tag:Player DemoMother", {"expect controller tag:Player Mother"}},
      {walk, "expect param tag:Player Forward 0", {"expect param tag:Player Forward 0.001"}},
      {typing, "expect text name:/UI/HUD/MissionBox/MissionText \"Go\"",
       {"expect text name:/UI/HUD/MissionBox/MissionText \"G\"",
        "expect text name:/UI/HUD/MissionBox/MissionText \"Goo\""}},
      {typing, "expect played gp.type 2", {"expect played gp.type 1", "expect played gp.type 3"}},
      {ad, "expect shown second.interstitial 1",
       {"expect shown second.interstitial 0", "expect shown second.interstitial 2",
        "expect shown main.interstitial 1"}},
      {ad, "expect banner main hidden", {"expect banner main visible", "expect banner main none"}},
      // Level 0 ends as she reaches the finish: the children wake in that
      // command, so a command later the trigger was set before it.
      {"prefs set Level 0\nload GamePlay\nclick name:/UI/TextPanel/Card/OKButton\nwait 1\n"
       "enter name:/FinishPoint\n",
       "expect fired field:GameManager.boy Awake",
       {"frames 1\nexpect fired field:GameManager.boy Awake", "expect fired field:GameManager.boy open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holds);
    int failures = -1;
    std::string out = Run(std::string(c.steps) + c.holds + "\n", failures);
    EXPECT_EQ(failures, 0) << out;
    for (const char* wrong : c.fails) {
      SCOPED_TRACE(wrong);
      out = Run(std::string(c.steps) + wrong + "\n", failures);
      EXPECT_EQ(failures, 1) << out;
      EXPECT_NE(out.find(": expected "), std::string::npos) << out;
      EXPECT_EQ(out.find(": error: "), std::string::npos) << out;
    }
  }
}
