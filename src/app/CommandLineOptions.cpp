/*
 * Turns the command line's words into a CommandLineChoice, driven by one table that also yields
 * the usage text and the Markdown table. Parse looks up each option word, hands the values after
 * it to that option's setter and notes which options were given. Combination judges them together
 * only once every word is read, so an option may stand before the one it depends on. Problems
 * travel as text: an empty string means success, anything else is the message to print.
 */
#include "app/CommandLineOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace {
// At 60 frames a second this is more than six months of play.
constexpr unsigned long long kMaxFrames = 1000000000ull;
// Longest word, in bytes, that a message repeats whole.
constexpr size_t kQuoteLimit = 80;
// Where help text starts in the usage; the hand-spaced "(no options)" line in Usage is set to the
// same column.
constexpr size_t kHelpColumn = 31;

// Digits only, and at most `max`: a value the parser would clamp is refused.
bool ParseWhole(const std::string& s, unsigned long long max, unsigned long long& out) {
  // The largest 64-bit number has 20 digits. The digits test also keeps out signs and spaces,
  // which strtoull would accept: it would turn "-1" into a huge value.
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtoull sets errno on overflow but does not clear it on success, so an older ERANGE would
  // refuse a good number.
  errno = 0;
  const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
  // The ERANGE test matters when max is UINT64_MAX: twenty nines are clamped to exactly that,
  // which v > max would let through.
  if (errno == ERANGE || v > max) return false;
  out = v;
  return true;
}

using Choice = CommandLineChoice;

// Refuses only a path that exists and is no folder; one that does not exist yet is accepted. It
// fills in problem itself, and Parse then shows that text in place of the general "needs" message.
bool Folder(std::string& into, const char* flag, const std::string& word, std::string& problem) {
  std::error_code ec;
  if (std::filesystem::exists(word, ec) && !std::filesystem::is_directory(word, ec)) {
    problem = std::string(flag) + " " + CommandLineOptions::Quoted(word) + " is a file, not a folder";
    return false;
  }
  into = word;
  return true;
}

// This and the readers below return false without touching problem, so Parse answers with the
// option's "needs" text.
bool ReadSeed(Choice& c, const std::string& w, std::string&) {
  unsigned long long n = 0;
  if (!ParseWhole(w, UINT64_MAX, n)) return false;
  c.session.seed = static_cast<uint64_t>(n);
  return true;
}

// 0 is a valid count and differs from no count at all, as frames stays unset until this runs.
bool ReadFrames(Choice& c, const std::string& w, std::string&) {
  unsigned long long n = 0;
  if (!ParseWhole(w, kMaxFrames, n)) return false;
  c.frames = static_cast<long long>(n);
  return true;
}

bool ReadRandomSeconds(Choice& c, const std::string& w, std::string&) {
  unsigned long long n = 0;
  // The frame limit at 60 frames a second: 1000000000 / 60 gives 16666666 seconds.
  if (!ParseWhole(w, kMaxFrames / 60, n)) return false;
  c.randomSeconds = static_cast<long long>(n);
  return true;
}

bool ReadRenderScale(Choice& c, const std::string& w, std::string&) {
  char* end = nullptr;
  const float f = std::strtof(w.c_str(), &end);
  // Text left over after the number is refused, as in "0.5x". The range is written as a negated
  // "inside" test so that "nan", which strtof accepts and which fails every comparison, is refused
  // too.
  if (*end != '\0' || !(f >= 0.25f && f <= 1.0f)) return false;
  c.renderScale = f;
  return true;
}

// "1280x720" splits at the first x into 1280 and 720. In "1x2x3" the second part is "2x3", which
// is not all digits, so it is refused. The limit of 100000 keeps both sides within an int.
bool ReadWindowSize(Choice& c, const std::string& w, std::string&) {
  unsigned long long width = 0, height = 0;
  const size_t x = w.find('x');
  if (x == std::string::npos || !ParseWhole(w.substr(0, x), 100000, width) ||
      !ParseWhole(w.substr(x + 1), 100000, height) || width < 1 || height < 1)
    return false;
  c.windowSize = WindowDimensions{static_cast<int>(width), static_cast<int>(height)};
  return true;
}

// These strings live at namespace scope because the table is given their c_str() pointers, which
// must outlast it. They are initialised from top to bottom, so the number texts must stand above
// the sentences built from them, and All() must not be called before this file's statics are
// ready.
const std::string kMaxFramesText = std::to_string(kMaxFrames);
const std::string kMaxSecondsText = std::to_string(kMaxFrames / 60);
const std::string kMaxSeedText = std::to_string(UINT64_MAX);
const std::string kFramesNeeds = "a whole number from 0 to " + kMaxFramesText;
const std::string kSecondsNeeds = "whole seconds from 0 to " + kMaxSecondsText;
const std::string kSeedNeeds = "a whole number from 0 to " + kMaxSeedText;

// Each row holds the flag, its argument as shown, the help, what a bad value is told it needs,
// whether it is a way to run, where it applies, and its setter. A setter returns false to refuse
// the value. Rows appear in the usage text in this order.
std::vector<CommandLineOption> BuildOptionTable() {
  return {
      {"--headless", "", "run without a window or sound device", "", false, OptionUse::Any,
       [](Choice& c, const std::string&, std::string&) { return c.headless = true; }},
      {"--scenario", "FILE...", "run scenario scripts (with --headless)", "at least one file", true, OptionUse::Any,
       [](Choice& c, const std::string& w, std::string&) {
         // Adds to the list, so files keep their order and a repeated --scenario extends it; the
         // other value options keep the last value given.
         c.scenarios.push_back(w);
         return true;
       }},
      {"--sound-device", "", "with --scenario: sound through the OpenAL device, at real-time pace", "", false, OptionUse::Any,
       [](Choice& c, const std::string&, std::string&) { return c.soundDevice = true; }},
      {"--autoplay", "", "play levels unattended (in the window, or as fast as possible with --headless)", "", true,
       OptionUse::Any, [](Choice& c, const std::string&, std::string&) { return c.autoplay = true; }},
      {"--levels", "A-B", "the levels --autoplay plays, from A to B as numbered on the level grid", "a range A-B",
       false, OptionUse::Play,
       [](Choice& c, const std::string& w, std::string&) {
         c.levels = w;
         return true;
       }},
      {"--bake-nav", "FILE", "with --headless --autoplay: build every navigation mesh and write those it walked on to FILE",
       "a file", false, OptionUse::Play,
       [](Choice& c, const std::string& w, std::string&) {
         c.bakeNav = w;
         return true;
       }},
      {"--check-content", "", "check every scene and asset file", "", true, OptionUse::Any,
       [](Choice& c, const std::string&, std::string&) { return c.checkContent = true; }},
      {"--random-input", "SECONDS", "play at random for that long and check what must hold (with --headless)",
       kSecondsNeeds.c_str(), true, OptionUse::Any, ReadRandomSeconds},
      {"--record", "FILE", "write a replay of the run to FILE as it plays (headless, --random-input or the window)",
       "a file", false, OptionUse::Any,
       [](Choice& c, const std::string& w, std::string&) {
         c.record = w;
         return true;
       }},
      {"--replay", "FILE", "play a replay back headless, frame for frame, checking the state it recorded", "a file",
       true, OptionUse::Any,
       [](Choice& c, const std::string& w, std::string&) {
         c.replay = w;
         return true;
       }},
      {"--bench-draw", "", "walk through the house in GamePlay and print frame times, draw calls and triangles", "",
       true, OptionUse::Any, [](Choice& c, const std::string&, std::string&) { return c.benchDraw = true; }},
      {"--scene", "NAME", "start at that scene", "a scene name", false, OptionUse::Play,
       [](Choice& c, const std::string& w, std::string&) {
         c.scene = w;
         return true;
       }},
      {"--frames", "N", "run N frames, then exit", kFramesNeeds.c_str(), false, OptionUse::Play, ReadFrames},
      {"--screenshot", "FILE", "write a PNG of the last frame (with --frames)", "a file", false, OptionUse::Window,
       [](Choice& c, const std::string& w, std::string&) {
         c.screenshot = w;
         return true;
       }},
      {"--prefs", "DIR", "keep the preference store in DIR", "a folder", false, OptionUse::Any,
       [](Choice& c, const std::string& w, std::string& p) { return Folder(c.session.prefsDir, "--prefs", w, p); }},
      {"--log", "FILE", "also write the log to FILE", "a file", false, OptionUse::Any,
       [](Choice& c, const std::string& w, std::string&) {
         c.session.logFile = w;
         return true;
       }},
      {"--log-level", "LEVEL", "the lowest level shown: error, warning, info (default) or diagnostic",
       "error, warning, info or diagnostic", false, OptionUse::Any,
       [](Choice& c, const std::string& w, std::string&) {
         // An unknown level name sets nothing and is refused, so the message lists the accepted
         // names.
         const auto level = LogLevelFromName(w);
         if (!level) return false;
         c.session.logLevel = *level;
         return true;
       }},
      {"--seed", "N", "seed the random source", kSeedNeeds.c_str(), false, OptionUse::Any, ReadSeed},
      {"--content", "DIR", "read the content from DIR", "a folder", false, OptionUse::Any,
       [](Choice& c, const std::string& w, std::string&) {
         c.session.contentDir = w;
         return true;
       }},
      {"--touch", "", "show the on-screen touch controls", "", false, OptionUse::Window,
       [](Choice& c, const std::string&, std::string&) { return c.touch = true; }},
      {"--stats", "", "show frame time, draw calls, objects and the render scale", "", false, OptionUse::Window,
       [](Choice& c, const std::string&, std::string&) { return c.stats = true; }},
      {"--render-scale", "S", "draw the 3D scene at S (0.25 to 1) of the window's resolution, not by frame time",
       "a number from 0.25 to 1", false, OptionUse::Window, ReadRenderScale},
      {"--no-batching", "", "draw every mesh on its own (slower; to compare pictures)", "", false, OptionUse::Window,
       [](Choice& c, const std::string&, std::string&) {
         // The short form used by the other switches would return the assigned false here, which
         // means "refused", hence the separate return.
         c.batching = false;
         return true;
       }},
      {"--pass-times", "", "finish each drawing pass before the next and print each pass's time at the end (slower)",
       "", false, OptionUse::Window, [](Choice& c, const std::string&, std::string&) { return c.passTimes = true; }},
      {"--window", "WxH", "open the window at that size (it still fits the display)", "a size WIDTHxHEIGHT", false,
       OptionUse::Window, ReadWindowSize},
      {"--fullscreen", "", "start full screen (F11 switches)", "", false, OptionUse::Window,
       [](Choice& c, const std::string&, std::string&) { return c.fullscreen = true; }},
      {"--help", "", "print this text", "", false, OptionUse::Any,
       [](Choice& c, const std::string&, std::string&) { return c.help = true; }},
  };
}

// The argument's display text decides the parsing: "FILE..." takes several values, "FILE" takes
// one.
bool TakesMany(const CommandLineOption& o) { return std::string(o.argument).find("...") != std::string::npos; }

std::string Written(const CommandLineOption& o) {
  return *o.argument ? std::string(o.flag) + " " + o.argument : std::string(o.flag);
}

// Flags match whole, so "--frames=5" is unknown. The pointer returned goes into the static table
// and stays valid for the run.
const CommandLineOption* Find(const std::string& flag) {
  const std::string name = flag == "-h" ? "--help" : flag;
  for (const CommandLineOption& o : CommandLineOptions::All())
    if (name == o.flag) return &o;
  return nullptr;
}

// Only a leading "--" marks an option, so "-5" counts as a value and is left to the option's
// reader to refuse. A file whose name starts with "--" has to be given as "./--name".
bool IsValue(const std::string& w) { return !w.empty() && w.rfind("--", 0) != 0; }

// What goes with what, once every word is read: one way to run, and no
// option that the chosen run would not read.
std::string Combination(const Choice& c, const std::vector<const CommandLineOption*>& given) {
  // The distinct ways to run, in the order typed. A mode given twice counts once, so "--scenario a
  // --scenario b" is still a single way.
  std::vector<std::string> modes;
  for (const CommandLineOption* o : given)
    if (o->mode && std::find(modes.begin(), modes.end(), o->flag) == modes.end()) modes.push_back(o->flag);
  if (modes.size() > 1) return modes[0] + " and " + modes[1] + " are two ways to run: choose one";
  if (!c.scenarios.empty() && !c.headless) return "--scenario runs headless: add --headless";
  if (c.soundDevice && c.scenarios.empty()) return "--sound-device plays scenarios: add --scenario FILE";
  if (!c.levels.empty() && !c.autoplay) return "--levels chooses what --autoplay plays: add --autoplay";
  if (!c.bakeNav.empty() && !(c.autoplay && c.headless)) return "--bake-nav writes what --autoplay met: add --headless --autoplay";
  // Tests whether a count was given, not its value: --frames 0 passes.
  if (!c.screenshot.empty() && !c.frames) return "--screenshot needs --frames N";
  if (!c.screenshot.empty() && c.headless) return "--screenshot needs the window: leave out --headless";
  if (c.benchDraw && c.headless) return "--bench-draw needs the window: leave out --headless";
  // With no mode the run is ordinary play, in the window or headless, and can be recorded; of the
  // modes only --random-input can.
  if (!c.record.empty() && !modes.empty() && modes[0] != "--random-input")
    return "--record records play, not " + modes[0] + ": leave out one of them";
  // True for ordinary play, --autoplay and --bench-draw. Each condition that makes it false comes
  // from an option marked as a mode, so modes[0] exists in the message below; a condition added
  // here must keep to that. Example: --headless --scenario a.scn --scene X ends in "--scene does
  // nothing with --scenario: leave it out".
  const bool plays = c.scenarios.empty() && !c.checkContent && !c.randomSeconds && c.replay.empty();
  for (const CommandLineOption* o : given) {
    if (o->use != OptionUse::Any && !plays)
      return std::string(o->flag) + " does nothing with " + modes[0] + ": leave it out";
    if (o->use == OptionUse::Window && c.headless)
      return std::string(o->flag) + " needs the window: leave out --headless";
  }
  return "";
}
}  // namespace

namespace CommandLineOptions {
// Built at the first call and unchanged afterwards, which lets Parse hold pointers to its rows.
const std::vector<CommandLineOption>& All() {
  static const std::vector<CommandLineOption> table = BuildOptionTable();
  return table;
}

// A 200-byte word shows as its first 80 bytes, then "..." and "(200 characters)", so a huge
// argument cannot flood the message.
std::string Quoted(const std::string& word) {
  if (word.size() <= kQuoteLimit) return "\"" + word + "\"";
  return "\"" + word.substr(0, kQuoteLimit) + "...\" (" + std::to_string(word.size()) + " characters)";
}

// Fills c as it reads, so after a problem c is partly set and should not be used. The text of
// --levels is stored unchecked; RunChosen tests the range later.
std::string Parse(const std::vector<std::string>& a, Choice& c) {
  std::vector<const CommandLineOption*> given;
  for (size_t i = 0; i < a.size(); ++i) {
    const CommandLineOption* o = Find(a[i]);
    if (!o) return "unknown option " + Quoted(a[i]);
    given.push_back(o);
    const std::string needs = std::string(o->flag) + " needs " + o->needs;
    std::string problem;
    // The result is ignored because the setters of options without an argument always return true.
    if (!*o->argument) {
      o->set(c, "", problem);
    } else if (TakesMany(*o)) {
      if (i + 1 >= a.size() || !IsValue(a[i + 1])) return needs;
      // Stops at the next option: in "--scenario a.scn b.scn --headless" it takes two files, and
      // the outer loop goes on with --headless.
      while (i + 1 < a.size() && IsValue(a[i + 1]))
        if (!o->set(c, a[++i], problem)) return problem.empty() ? needs : problem;
    } else {
      // The order of the tests matters: the next word must be known to exist before a[++i] reads
      // it, and the step also keeps the outer loop from taking the value for an option.
      if (i + 1 >= a.size() || !IsValue(a[i + 1]) || !o->set(c, a[++i], problem))
        return problem.empty() ? needs : problem;
    }
  }
  return Combination(c, given);
}

std::string Usage() {
  std::string out =
      "usage: busyhouse [options]\n"
      "  (no options)                 play in a window; with no display, run the unattended demo headless\n";
  for (const CommandLineOption& o : All()) {
    std::string line = "  " + Written(o);
    // "  --headless" is 12 wide and gets 19 spaces. A line that already reaches the column gets
    // one space, which also keeps the unsigned subtraction from wrapping.
    line += std::string(line.size() < kHelpColumn ? kHelpColumn - line.size() : 1, ' ');
    out += line + o.help + "\n";
  }
  return out;
}

// Built from the same rows as Usage, so the two cannot disagree. A help text must not contain "|",
// which would split its table cell.
std::string MarkdownTable() {
  std::string out = "| option | effect |\n|---|---|\n";
  for (const CommandLineOption& o : All()) out += "| `" + Written(o) + "` | " + o.help + " |\n";
  return out;
}
}  // namespace CommandLineOptions
