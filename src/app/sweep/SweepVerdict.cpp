/*
 * Turns the runs of one break into a verdict with a reason. Judge looks at the check first, then
 * compares the broken play with the clean one, by exit code and then line by line, and turns to
 * the stated excuse last. Whatever falls through all of these is silent.
 */
#include "app/sweep/SweepVerdict.h"

#include <regex>
#include <sstream>

#include "app/sweep/ContentMutations.h"

const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Reported: return "reported";
    case Verdict::Harmless: return "harmless";
    case Verdict::Silent: return "SILENT";
  }
  return "?";
}

std::string FirstIssueLine(const std::string& out) {
  // The line must begin with "content/" and have a pointer starting with "/" after the file name:
  // "content/a.json: /x: missing" matches, "content/a.json: missing" does not. Static, so the
  // pattern is compiled once.
  static const std::regex issue(R"(^content/[^:]+\.json: /[^:]*: .+)");
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, issue)) return line;
  return "";
}

namespace {
// The first line where two outputs part, for the report.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  while (true) {
    // Both streams are read in every pass so that they stay in step. For "x, y" against "x, z" on
    // separate lines, the second pass reports "y" where the clean play wrote "z".
    const bool ha = static_cast<bool>(std::getline(ia, la));
    const bool hb = static_cast<bool>(std::getline(ib, lb));
    if (!ha && !hb) return "";
    if (!ha) return "play wrote less; clean play goes on with \"" + lb + "\"";
    if (!hb) return "play wrote \"" + la + "\"";
    if (la != lb) return "play wrote \"" + la + "\" where clean play wrote \"" + lb + "\"";
  }
}
}  // namespace

SweepOutcome Judge(const ContentMutation& m, const GameRun& check, const std::optional<GameRun>& play,
                   const std::optional<GameRun>& cleanPlay) {
  if (check.exitCode == 1) {
    const std::string line = FirstIssueLine(check.output);
    if (!line.empty()) return {Verdict::Reported, line};
    return {Verdict::Silent, "the check fails without naming a file and JSON path"};
  }
  // Any code but 0 and 1 lands here, including the -1 of a run that was killed or did not start,
  // and 128 plus the signal for a crash.
  if (check.exitCode != 0) return {Verdict::Silent, "the check ended with exit " + std::to_string(check.exitCode)};
  if (!play || !cleanPlay) return {Verdict::Silent, "the check passes and nothing plays the file"};
  if (play->exitCode != cleanPlay->exitCode)
    return {Verdict::Silent, "the check passes; play ends with exit " + std::to_string(play->exitCode) + " instead of " +
                                 std::to_string(cleanPlay->exitCode) + " (" +
                                 FirstDifference(play->output, cleanPlay->output) + ")"};
  const std::string differs = FirstDifference(play->output, cleanPlay->output);
  if (!differs.empty()) return {Verdict::Silent, "the check passes; " + differs};
  // The excuse counts only once exit code and output match the clean play; a visible difference
  // outweighs it.
  if (!m.harmlessWhenLeftOut.empty()) return {Verdict::Harmless, m.harmlessWhenLeftOut};
  return {Verdict::Silent, "no trace in the check or in play, and its class does not say it may be left out"};
}
