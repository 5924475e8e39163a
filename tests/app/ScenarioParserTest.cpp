// Splitting scenario lines into words, and checking them against the
// command language before anything runs.
#include <gtest/gtest.h>

#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"

// Feeds text to ParseScenario and word lists to CheckScenarioLine, which judge a scenario without
// running it. The parser returns the lines that hold words, each with its number in the text, and
// a list of errors that begin with their line number; a line with an error is left out of the
// lines. The checker takes the words of one line and answers with an empty string when their shape
// is right, otherwise with a message.
TEST(ScenarioParser, SplitsWordsQuotesEscapesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // The C++ escapes hide what the parser sees: \\\" reaches it as a backslash and a quote, which
  // stand for a quote inside the word. Quotes keep spaces and # in a word and can make an empty
  // one, while a trailing carriage return counts as blank space.
  const Case cases[] = {
      {"frames 10", {"frames", "10"}},
      {"  expect   log \"tick 1\"  ", {"expect", "log", "tick 1"}},
      {"expect log \"a \\\"quoted\\\" word\"", {"expect", "log", "a \"quoted\" word"}},
      {"expect log \"back\\\\slash\"", {"expect", "log", "back\\slash"}},
      {"wait 2 # two seconds", {"wait", "2"}},
      {"expect log \"# not a comment\"", {"expect", "log", "# not a comment"}},
      {"expect log \"\"", {"expect", "log", ""}},
      {"\tkey\tdown\tw\r", {"key", "down", "w"}},
  };
  for (const Case& c : cases) {
    ScenarioParse p = ParseScenario(c.line);
    ASSERT_TRUE(p.errors.empty()) << c.line;
    ASSERT_EQ(p.lines.size(), 1u) << c.line;
    EXPECT_EQ(p.lines[0].words, c.words) << c.line;
  }
}

TEST(ScenarioParser, KeepsLineNumbersAndSkipsBlankAndCommentLines) {
  // The text has six lines, of which only the third and sixth hold commands. Skipped lines still
  // count, so the numbers are 3 and 6, not 1 and 2.
  ScenarioParse p = ParseScenario("# heading\n\nload Demo\n   \n# more\nwait 1\n");
  ASSERT_EQ(p.lines.size(), 2u);
  EXPECT_EQ(p.lines[0].number, 3);
  EXPECT_EQ(p.lines[1].number, 6);
}

TEST(ScenarioParser, MalformedQuotesAreErrorsWithTheirLine) {
  // In order: a quote left open, an escape other than a quote or backslash, text right after a
  // closing quote, and a quote that opens in the middle of a word.
  const char* bad[] = {"expect log \"never closed", "expect log \"bad \\n escape\"", "expect log \"x\"y",
                       "expect log ab\"c\""};
  for (const char* b : bad) {
    ScenarioParse p = ParseScenario(std::string("frames 1\n") + b);
    ASSERT_EQ(p.errors.size(), 1u) << b;
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with "2: ".
    EXPECT_EQ(p.errors[0].rfind("2: ", 0), 0u) << p.errors[0];
  }
}

TEST(ScenarioLanguage, AcceptsTheWholeLanguageAndRejectsWrongShapes) {
  // Only the words are given, with no scene or store set up, so names such as LevelManager.Level
  // need not exist. Several commands appear with and without their optional last words, such as
  // dump, call and expect position.
  const std::vector<std::vector<std::string>> good = {
      {"prefs", "clear"}, {"prefs", "set", "Level", "3"}, {"prefs", "unset", "Music"}, {"seed", "4"},
      {"date", "2026-12-22", "10:30"}, {"start"}, {"load", "Menu"}, {"frames", "5"}, {"wait", "1.5"},
      {"call", "UIManage.Paused"}, {"call", "LevelManager.Level", "7"}, {"click", "name:/Canvas/Play"},
      {"enter", "tag:Point"}, {"leave", "tag:Point", "by", "name:/Boy"}, {"key", "down", "w"}, {"key", "up", "shift"},
      {"axis", "Mouse X", "0.5"}, {"anim", "tag:Player", "Forward", "1"}, {"ads", "main.banner", "fill"},
      {"ads", "video.rewardedVideo", "nofill"}, {"ads", "second.interstitial", "fail", "no network"}, {"ads", "close"},
      {"log", "mark"}, {"dump"}, {"dump", "state.json"},
      {"expect", "active", "tag:Player", "true"}, {"expect", "missing", "tag:Point"}, {"expect", "timescale", "0"},
      {"expect", "field", "GameManager.count", "2"}, {"expect", "prefs", "Level", "absent"},
      {"expect", "log", "x"}, {"expect", "nolog", "x"}, {"expect", "logcount", "x", "2"},
      {"expect", "text", "name:/T", "hi"}, {"expect", "scene", "Menu"}, {"expect", "position", "tag:P", "1", "2", "3"},
      {"expect", "position", "tag:P", "1", "2", "3", "0.5"}, {"expect", "near", "tag:A", "tag:B"},
      {"expect", "facing", "tag:A", "tag:B", "5"}, {"expect", "controller", "tag:A", "Mother"},
      {"expect", "param", "tag:A", "Forward", "0.5"}, {"expect", "shown", "main.interstitial", "1"},
      {"expect", "banner", "main", "visible"}, {"expect", "played", "click", "2"},
  };
  // The size test keeps the message from reading a second word where there is none, as in
  // {"start"}.
  for (const auto& w : good) EXPECT_EQ(CheckScenarioLine(w), "") << w[0] << " " << (w.size() > 1 ? w[1] : "");

  // The shapes go wrong in different ways: an unknown command, too few words, a word too many
  // ("start now"), or a word outside the allowed set, such as "sideways" for a key.
  const std::vector<std::vector<std::string>> bad = {
      {"jump"}, {"prefs"}, {"prefs", "set", "Level"}, {"frames"}, {"start", "now"}, {"call"},
      {"enter", "tag:A", "with", "tag:B"}, {"key", "sideways", "w"}, {"ads", "main.banner", "maybe"},
      {"log"}, {"log", "clear"}, {"expect"}, {"expect", "sky", "blue"}, {"expect", "active", "tag:A", "yes"},
      {"expect", "banner", "top", "visible"}, {"expect", "position", "tag:P", "1", "2"},
  };
  for (const auto& w : bad) EXPECT_NE(CheckScenarioLine(w), "") << w[0];
}

// A NUL byte once cut a word short where the game read it, and a key of
// stray bytes was silently never stored: both are errors of their line.
TEST(ScenarioParser, WordsAreExactUtf8Text) {
  using namespace std::string_literals;
  struct Case {
    // A std::string because two cases hold a NUL byte: their s suffix keeps the full length, where
    // a plain C string would end at the NUL.
    std::string line;
    const char* error;  // "" when the line is fine
  };
  const Case cases[] = {
      {"prefs set Le\0vel 3"s, "2: a NUL byte in a word"},
      {"expect log \"a\0b\""s, "2: a NUL byte in a word"},
      {"prefs set \xFF\xFE 3", "2: a word that is not UTF-8 text"},
      {"expect log \"caf\xE9\"", "2: a word that is not UTF-8 text"},      // Latin-1
      {"expect log \"\xC0\xAF\"", "2: a word that is not UTF-8 text"},     // overlong "/"
      {"expect log \"\xED\xA0\x80\"", "2: a word that is not UTF-8 text"}, // a surrogate
      {"expect log \"\xF4\x90\x80\x80\"", "2: a word that is not UTF-8 text"},  // past U+10FFFF
      {"expect log \"\xE2\x82\"", "2: a word that is not UTF-8 text"},     // cut short
      {"expect log \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xA0\"", ""},
      {"wait 1 # caf\xE9 in a comment is no word", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScenarioParse p = ParseScenario("frames 1\n" + c.line + "\n");
    // An empty string has its terminator as first character, so this is false for the lines that
    // are fine.
    if (*c.error) {
      ASSERT_EQ(p.errors.size(), 1u);
      EXPECT_EQ(p.errors[0], c.error);
      EXPECT_EQ(p.lines.size(), 1u) << "the bad line is not kept";
    } else {
      // The message after << is evaluated only when the expectation fails, so errors[0] is not
      // read from an empty list.
      EXPECT_TRUE(p.errors.empty()) << p.errors[0];
      EXPECT_EQ(p.lines.size(), 2u);
    }
  }
}
