#pragma once
// The command line as one table: each option is one row with its flag, the
// word it takes, its help line and what it sets. The usage text and the
// README's table of options are printed from the rows; the parser reads the
// words through them and then refuses what does not go together.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/window/WindowPlacement.h"

struct CommandLineChoice {
  SessionOptions session;
  bool headless = false;
  bool checkContent = false;
  bool autoplay = false;
  bool help = false;
  std::vector<std::string> scenarios;
  std::string scene;
  std::string screenshot;
  std::string levels;
  std::string bakeNav;  // --bake-nav: write the navigation meshes --autoplay walked on here
  std::optional<long long> frames;
  bool touch = false;
  bool stats = false;
  bool benchDraw = false;
  std::optional<float> renderScale;
  bool batching = true;
  bool passTimes = false;
  std::optional<WindowDimensions> windowSize;
  bool fullscreen = false;
  std::optional<long long> randomSeconds;
  std::string record;  // write the run's replay here
  std::string replay;  // play this replay back
  bool soundDevice = false;
};

// Which runs read an option: every run, only those that play the game (in
// the window, headless frames, the unattended player, the drawing walk), or
// only the window. An option the chosen run would not read is refused.
enum class OptionUse { Any, Play, Window };

struct CommandLineOption {
  const char* flag;      // "--frames"
  const char* argument;  // the word it takes ("N"); "" for a switch; "FILE..." takes every word up to the next option
  const char* help;      // one line
  const char* needs;     // what the word must be, for "--frames needs ..."; "" for a switch
  bool mode;             // one of the ways to run; two of them do not go together
  OptionUse use;
  // Takes one word (none for a switch). False when the word will not do,
  // with `problem` set, or left empty for "FLAG needs NEEDS".
  bool (*set)(CommandLineChoice& choice, const std::string& word, std::string& problem);
};

namespace CommandLineOptions {
const std::vector<CommandLineOption>& All();
// "" when the words make a command line that can run, else the one line
// that says what is wrong (a long word in it is shortened).
std::string Parse(const std::vector<std::string>& words, CommandLineChoice& choice);
// The text of --help and of a refused command line.
std::string Usage();
// The options as the README's table: "| `--flag ARG` | help |" lines.
std::string MarkdownTable();
// A word of the command line as messages quote it: a long one is cut.
std::string Quoted(const std::string& word);
}  // namespace CommandLineOptions
