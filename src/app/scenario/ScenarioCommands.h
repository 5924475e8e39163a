#pragma once
// The scenario language as one table: each command is one row that holds its
// name, its usage line, what it does (the README's table prints these), the
// shape of the words that follow it (checked before a file runs) and its
// action. Each *Commands.cpp file contributes the rows of its service; the
// runner only looks a line up and runs the row.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameObject;
class MemorySink;

class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  // Finds an object by address (tag:, name:, class:, field:); nullptr and a
  // message in `error` when it finds nothing.
  virtual GameObject* Resolve(const std::string& address, std::string& error) = 0;
  // Runs frames of 1/60 s real time.
  virtual void RunFrames(int count) = 0;
  // Runs frames until `done` is true or `maxSeconds` of real time passed;
  // returns whether `done` became true.
  virtual bool RunUntil(const std::function<bool()>& done, float maxSeconds) = 0;
  virtual MemorySink& log() = 0;
  // Animator::TriggersSetSoFar() when the last command (not an expectation)
  // began; 0 where nothing notes it.
  virtual uint64_t triggersBeforeLastCommand() const { return 0; }
  // Loads a scene as the game does and runs its first frame; false with the
  // reason where that cannot be done.
  virtual bool LoadScene(const std::string& name, std::string& message) {
    message = "no scenes can be loaded here (" + name + ")";
    return false;
  }
};

using ScenarioArgs = std::vector<std::string>;

// What a row's action came to. A command that cannot do its job stops the
// file (Error); a failed expectation only counts (Failed), unless the line
// itself is wrong (an address of an unknown form: Error).
enum class ScenarioVerdict { Ok, Failed, Error };

// Returns true on success; on failure sets `message` to what a failed
// expectation prints after "expected " (for example "X near Y, got Z").
using ScenarioHandler = std::function<bool(ScenarioContext& ctx, const ScenarioArgs& args, std::string& message)>;
using ScenarioAction =
    std::function<ScenarioVerdict(ScenarioContext& ctx, const ScenarioArgs& args, std::string& message)>;
// Checks the words after the name before anything runs: "" when they fit,
// else what is wrong (`usage` is the row's usage line, for the message).
using ScenarioShape = std::function<std::string(const ScenarioArgs& args, const std::string& usage)>;

struct ScenarioCommand {
  std::string name;                 // the words that name it: "enter", "key down", "expect shown"
  std::string usage;                // the whole line as written: "expect shown SDK.FORMAT N"
  std::string effect;               // what it does, in one sentence
  size_t minArgs = 0, maxArgs = 0;  // words after the name
  ScenarioShape shape;              // further checks; none: any words within the counts
  ScenarioAction run;

  bool expectation() const { return name.rfind("expect ", 0) == 0; }
  // "" when `args` fit the row, else what is wrong (the runner asks before a file runs).
  std::string Check(const ScenarioArgs& args) const;
  // Checks, then runs the row; true when the command did its job or the
  // expectation held.
  bool operator()(ScenarioContext& ctx, const ScenarioArgs& args, std::string& message) const;
};

// A row whose action only succeeds or not: false stops the file for a
// command and counts as a failure for an expectation.
ScenarioCommand MakeScenarioCommand(std::string name, std::string usage, std::string effect, size_t minArgs,
                                    size_t maxArgs, ScenarioHandler handler, ScenarioShape shape = nullptr);

// Shapes the rows share.
namespace ScenarioShapes {
// "usage: " + the row's usage.
std::string Usage(const std::string& usage);
// The word at `index` is one of `allowed` (the usage line otherwise).
ScenarioShape OneOf(size_t index, std::vector<std::string> allowed);
// The last word, when there are `count` words, is a count from 0 to 2^31-1.
ScenarioShape CountAt(size_t count);
// Both shapes hold (the first problem otherwise).
ScenarioShape Both(ScenarioShape first, ScenarioShape second);
// The word at `index`, when present, is a number from 0 to `max`.
ScenarioShape RangeAt(size_t index, double max, std::string what);
}  // namespace ScenarioShapes

// The rows of each service, in the order the usage lists them.
std::vector<ScenarioCommand> CoreScenarioCommands();       // store, time, scenes, calls, log, dump
std::vector<ScenarioCommand> ExpectScenarioCommands();     // objects, fields, store, log, scene, places
std::vector<ScenarioCommand> UiInputScenarioCommands();    // keys, axes, taps, texts
std::vector<ScenarioCommand> PhysicsScenarioCommands();    // trigger volumes
std::vector<ScenarioCommand> AnimAudioScenarioCommands();  // animation parameters, played sounds
std::vector<ScenarioCommand> AdsScenarioCommands();        // the simulated ad networks

namespace ScenarioCommands {
// The whole language: commands first, then expectations, each in table order.
const std::vector<ScenarioCommand>& All();
// The row named exactly `name` ("enter", "expect played"); nullptr when none is.
const ScenarioCommand* Find(const std::string& name);
// The row a line of words calls: the longest name its first words spell.
const ScenarioCommand* ForLine(const std::vector<std::string>& words);
// The words of a line after the row's name.
ScenarioArgs ArgsAfterName(const ScenarioCommand& row, const std::vector<std::string>& words);
// The language as the README's table of commands: "| `USAGE` | EFFECT |" lines.
std::string MarkdownTable();
}  // namespace ScenarioCommands
