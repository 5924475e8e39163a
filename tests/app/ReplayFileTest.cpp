// Reading replay files: a damaged or foreign file is refused with its line,
// never played as something else; a recording cut short plays as far as it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/replay/ReplayPlayer.h"
#include "support/TempFolderPath.h"

namespace {
const std::string kHeader =
    "busyhouse replay 1\nbuild 0123456789abcdef\ncontent fedcba9876543210\nseed 7\n"
    "clock 2026-05-01 12:30:00\nstart request Splash\nstore 3 ULockLevel\nstore 1 Sound On\n";

// Writes the text to a file, reads it into r and removes the folder again. Returns the reader's
// problem, empty when the file was accepted.
std::string ReadText(const std::string& text, Replay& r) {
  const auto dir = TempFolderPath("busyhouse-replay-test");
  const std::string path = (dir / "a.replay").string();
  std::ofstream(path) << text;
  const std::string problem = ReplayPlayer::Read(path, r);
  std::filesystem::remove_all(dir);
  return problem;
}

// A damaged file and a part of the message that must refuse it.
struct BadFile {
  const char* text;
  const char* said;
};
const BadFile kBad[] = {
    {"some other file\n", "line 1: not a replay file of this game"},
    {"busyhouse replay 1\nbuild x\ncontent y\nclock 2026-05-01 12:30\n", "the header is not complete"},
    {"busyhouse replay 1\nclock 2026-13-45 99:00\n", "line 2: cannot read"},
    {"busyhouse replay 1\nstart jump Splash\n", "line 2: cannot read"},
    {"busyhouse replay 1\n0 k 32 1 1\n", "line 2: cannot read \"0 k 32 1 1\""},
    {"busyhouse replay 1\n5 k 32\n", "line 2: cannot read"},
    {"busyhouse replay 1\n5 m 1.0 nope\n", "line 2: cannot read"},
    {"busyhouse replay 1\n5 d 12zz\n", "line 2: cannot read"},
    {"busyhouse replay 1\n5 dt -1\n", "line 2: cannot read"},
    {"busyhouse replay 1\n5 w 0 720 1\n", "line 2: cannot read"},
    {"busyhouse replay 1\n5 a 1\n", "line 2: cannot read"},
    {"busyhouse replay 1\n5 jump\n", "line 2: cannot read"},
};
}  // namespace

TEST(ReplayFile, DamagedFilesAreRefusedWithTheirLine) {
  for (const BadFile& c : kBad) {
    SCOPED_TRACE(c.text);
    Replay r;
    const std::string problem = ReadText(c.text, r);
    EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
  }
}

// The fractions are hexadecimal floats, which keep a value's exact bits: 0x1.18p+8 is 1.09375 *
// 256 = 280.
TEST(ReplayFile, ReadsTheHeaderAndEachFramesInput) {
  Replay r;
  const std::string problem = ReadText(kHeader +
                                           "1 w 1280 720 0x1p+0\n3 dt 0x1.111112p-5\n3 k 119 1 1\n3 a 0x1p-1 Mouse "
                                           "ScrollWheel\n4 a- Mouse ScrollWheel\n4 t 0x1.18p+8 0x1.ccp+8\n"
                                           "5 c\n5 c\n61 d 00000000000000ff\nend 70\n",
                                       r);
  ASSERT_EQ(problem, "");
  EXPECT_EQ(r.seed, 7u);
  EXPECT_EQ(r.scene, "Splash");
  EXPECT_EQ(r.start, "request");
  EXPECT_EQ(r.clock, "2026-05-01 12:30:00");
  EXPECT_EQ(r.store.at("Sound On"), 1);
  EXPECT_EQ(r.store.at("ULockLevel"), 3);
  EXPECT_EQ(r.frames, 70);
  // Frames are indexed by their own number, so 70 frames need slots 0 to 70, and one more is
  // expected after the last.
  ASSERT_GE(r.frame.size(), 72u);
  ASSERT_TRUE(r.frame[1].screen.has_value());
  EXPECT_EQ(r.frame[1].screen->width, 1280);
  EXPECT_FLOAT_EQ(r.frame[3].step, 1.0f / 30.0f);
  EXPECT_EQ(r.frame[2].step, 1.0f / 60.0f);
  ASSERT_EQ(r.frame[3].events.size(), 1u);
  EXPECT_EQ(r.frame[3].events[0], (InputSystem::Event{119, true, 1}));
  EXPECT_EQ(r.frame[3].axes.at("Mouse ScrollWheel"), 0.5f);
  // The a- line leaves an entry without a value; at() would throw if the axis were missing
  // altogether.
  EXPECT_FALSE(r.frame[4].axes.at("Mouse ScrollWheel").has_value());
  ASSERT_EQ(r.frame[4].taps.size(), 1u);
  EXPECT_EQ(r.frame[4].taps[0].x, 280.0f);
  // Repeated c lines of one frame add up.
  EXPECT_EQ(r.frame[5].adCloses, 2);
  EXPECT_EQ(r.frame[4].adCloses, 0);
  EXPECT_EQ(r.frame[61].digest, 255u);
  EXPECT_FALSE(r.frame[60].digest.has_value());
}

// With no end line, the last frame named, 42, gives the length.
TEST(ReplayFile, ARecordingCutShortPlaysAsFarAsItWent) {
  Replay r;
  ASSERT_EQ(ReadText(kHeader + "1 d 0000000000000001\n42 k 32 1 1\n", r), "");
  EXPECT_EQ(r.frames, 42);
  EXPECT_GE(r.frame.size(), 44u);
}

// Each sign after S is the step of one frame, counted from frame 2. Its ticks are its character
// code less 33, at 960 ticks a second: '1' is 49, so 16 ticks or 1/60 s, and '!' is 0. The '~'
// stands for frame 5, whose step comes from its dt line.
TEST(ReplayFile, ReadsTheWindowsStepsAndViewDrags) {
  Replay r;
  // Frames 2 to 6: 16, 32 and 0 ticks, one with a dt line of its own, 8 ticks.
  const std::string problem =
      ReadText(kHeader + "2 S 1A!~)\n5 dt 0.25\n4 v 0.3 -1.5\n4 m 2 0\n6 l 0.5 0\nend 8\n", r);
  ASSERT_EQ(problem, "");
  EXPECT_EQ(r.frame[1].step, 1.0f / 60.0f) << "a frame no line names ran 1/60 s";
  EXPECT_EQ(r.frame[2].step, 1.0f / 60.0f);
  EXPECT_EQ(r.frame[3].step, 32.0f / 960.0f);
  EXPECT_EQ(r.frame[4].step, 0.0f);
  EXPECT_EQ(r.frame[5].step, 0.25f);
  EXPECT_EQ(r.frame[6].step, 8.0f / 960.0f);
  EXPECT_EQ(r.frame[7].step, 1.0f / 60.0f);
  EXPECT_EQ(r.frame[4].look.x, 0.3f);
  EXPECT_EQ(r.frame[4].look.y, -1.5f);
  EXPECT_EQ(r.frame[4].mouse.x, 2.0f) << "an m line of the same frame says the mouse alone";
  EXPECT_EQ(r.frame[6].look.x, 0.5f);
  EXPECT_EQ(r.frame[6].mouse.x, 0.0f);
}

// Signs run from '!' to '~', so a space, the 0x7f just past '~' and a control character must each
// be refused, even after a good sign.
TEST(ReplayFile, BadStepSignsAreRefused) {
  for (const char* line : {"2 S 1 1\n", "2 S 1\x7f\n", "2 S  \n", "2 S 1 \x01\n"}) {
    SCOPED_TRACE(line);
    Replay r;
    EXPECT_NE(ReadText(kHeader + line, r).find("line 9: cannot read"), std::string::npos);
  }
}
