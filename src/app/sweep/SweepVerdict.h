#pragma once
// How the content sweep judges one break: the content check reported it (exit
// 1, naming a file and a JSON path), the game does fine without it and its
// class description says so, or it is a silent fault: the check passes and
// either play shows the break or nobody has said the game can do without it.
#include <optional>
#include <string>

struct ContentMutation;

// What one run of the game gave: its exit code and everything it wrote.
struct GameRun {
  int exitCode = 0;
  std::string output;
};

enum class Verdict { Reported, Harmless, Silent };
const char* VerdictName(Verdict v);

struct SweepOutcome {
  Verdict verdict = Verdict::Silent;
  std::string why;  // the check's line, the class description's reason, or what went unseen
};

// `play` and `cleanPlay` are the short play of the affected scenes with and
// without the break; they are only looked at when the check passed.
SweepOutcome Judge(const ContentMutation& m, const GameRun& check, const std::optional<GameRun>& play,
                   const std::optional<GameRun>& cleanPlay);

// The first line of the check's output that names a content file and a JSON
// path ("content/scenes/Menu.json: /objects/0/...: ..."), or empty.
std::string FirstIssueLine(const std::string& checkOutput);
