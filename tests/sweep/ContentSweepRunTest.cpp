// The sweep end to end, with a stand-in for the game that judges the broken
// copy by its text: each break is made in a copy, checked, played beside a
// clean play, put back, and counted; a silent break fails the sweep.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sweep/ContentSweep.h"
#include "support/TempContent.h"
#include "support/TempFolderPath.h"

namespace fs = std::filesystem;

namespace {
// Words: PROGRAM --content DIR --prefs DIR MODE... The check fails, naming a
// file and path, on a scene without "needed" or with a broken value; play
// says whether the spots are there.
constexpr const char* kStandIn = R"(#!/bin/sh
scene="$2/scenes/S.json"
if [ "$5" = "--check-content" ]; then
  if ! grep -q '"needed"' "$scene" || grep -q -e '/No/Such/Object' -e ': 7' -e 'null' "$scene"; then
    echo "content/scenes/S.json: /objects/0/components/0: broken"
    exit 1
  fi
  echo "content check: no problems"
  exit 0
fi
if grep -q '"spots"' "$scene"; then echo "played with spots"; else echo "played without spots"; fi
)";

class ContentSweepRunTest : public TempContentWorld {
 protected:
  ContentSweepRunTest() : TempContentWorld("sweep-run") {}
};
}  // namespace

TEST_F(ContentSweepRunTest, CountsEachBreakAndFailsOnASilentOne) {
  const std::string scene =
      R"({"objects": [{"name": "A", "components": [{"type": "SweepProbe", "needed": "/A", "spare": "/A", "spots": ["/A"]}]}]})";
  Write("scenes/S.json", scene);
  const fs::path bench = TempFolderPath("busyhouse-sweep-stand-in");
  fs::create_directories(bench);
  const fs::path game = bench / "game";
  std::ofstream(game) << kStandIn;
  ASSERT_EQ(chmod(game.c_str(), 0755), 0);

  SweepOptions o;
  o.game = game;
  o.content = dir;
  o.scenarios = dir;
  o.work = bench / "work";
  o.jobs = 2;
  std::ostringstream out;
  const int status = RunContentSweep(o, out);
  const std::string text = out.str();
  EXPECT_EQ(status, 1) << text;
  EXPECT_NE(text.find("content sweep: 9 breaks: 7 reported by the check, 1 harmless by design, 1 silent"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("harmless: scenes/S.json: /objects/0/components/0/spare: object reference SweepProbe.spare "
                      "removed: the probe does without"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("SILENT: scenes/S.json: /objects/0/components/0/spots: reference array SweepProbe.spots "
                      "removed: the check passes; play wrote \"played without spots\" where clean play wrote "
                      "\"played with spots\""),
            std::string::npos)
      << text;
  // The content itself is left as it was.
  std::ifstream in(dir / "scenes" / "S.json");
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), scene);
  fs::remove_all(bench);
}
