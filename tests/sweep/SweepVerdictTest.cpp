// How the sweep judges a break: reported only with a file and JSON path,
// harmless only when play shows nothing and the class says it may be left out.
#include <gtest/gtest.h>

#include "app/sweep/ContentMutations.h"
#include "app/sweep/SweepVerdict.h"

// Judging is tested on canned runs: a GameRun here is just an exit code and the output text, so no
// game is started. Judge takes the break, the check's run, play with the break and clean play, and
// returns a verdict with its reason. The check's run comes first; the two plays are compared only
// if it passed. The first test walks the table of verdicts, the second pins the exact wording of
// the reason.
TEST(SweepVerdict, JudgesEachBreakByTheCheckThenByPlay) {
  const GameRun issue{1, "content check:\ncontent/scenes/Menu.json: /objects/0/components/1/door: missing reference\n"};
  const GameRun clean{0, "autoplay: 1/1 levels completed\n"};
  const GameRun worse{1, "autoplay: 0/1 levels completed\n"};
  const GameRun passed{0, ""};
  const GameRun noPath{1, "content check failed\n"};
  const GameRun crashed{139, ""};
  // Exit code and last line match the clean run, so only the extra error line can give this break
  // away.
  const GameRun logged{0, "error: DoorTrigger on /House/Door: Start: field animator is missing\n"
                          "autoplay: 1/1 levels completed\n"};
  struct Case {
    const char* what;
    GameRun check;
    std::optional<GameRun> play;
    // Empty means the class doesn't say the field may be left out.
    std::string harmless;
    Verdict expected;
  };
  const Case cases[] = {
      {"the check names file and path", issue, std::nullopt, "", Verdict::Reported},
      {"the check fails without a path", noPath, std::nullopt, "", Verdict::Silent},
      {"the check crashes", crashed, std::nullopt, "", Verdict::Silent},
      {"play fails", passed, worse, "may go", Verdict::Silent},
      {"play logs a line more", passed, logged, "may go", Verdict::Silent},
      {"play is the same, class lets it go", passed, clean, "may go", Verdict::Harmless},
      {"play is the same, class says nothing", passed, clean, "", Verdict::Silent},
      {"nothing plays it", passed, std::nullopt, "may go", Verdict::Silent},
  };
  for (const Case& c : cases) {
    ContentMutation m;
    m.harmlessWhenLeftOut = c.harmless;
    // Clean play is passed only along with a broken play, so Judge gets both or neither.
    const std::optional<GameRun> cleanPlay = c.play ? std::optional<GameRun>(clean) : std::nullopt;
    const SweepOutcome o = Judge(m, c.check, c.play, cleanPlay);
    EXPECT_EQ(VerdictName(o.verdict), std::string(VerdictName(c.expected))) << c.what << ": " << o.why;
    EXPECT_FALSE(o.why.empty()) << c.what;
  }
}

TEST(SweepVerdict, ReportsTheLineThatShowsTheBreak) {
  const GameRun check{1, "content/scenes/A.json: /objects/2/x: missing reference: no object \"/B\"\n"};
  EXPECT_EQ(Judge(ContentMutation{}, check, std::nullopt, std::nullopt).why,
            "content/scenes/A.json: /objects/2/x: missing reference: no object \"/B\"");
  // Two lines match clean play, so the reason must quote just the third.
  const GameRun logged{0, "a\nb\nerror: gone\n"};
  const GameRun clean{0, "a\nb\n"};
  EXPECT_EQ(Judge(ContentMutation{}, GameRun{0, ""}, logged, clean).why, "the check passes; play wrote \"error: gone\"");
  EXPECT_EQ(FirstIssueLine("no problems\n"), "");
}
