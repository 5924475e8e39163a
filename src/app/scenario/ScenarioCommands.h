#pragma once
// Scenario commands that belong to a service (physics, input, audio ...)
// register a handler here; the runner parses the line, then hands the words
// after the command name to the handler. A command of the language whose
// handler is not registered fails with "not available yet".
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
};

// Returns true on success; on failure sets `message` to what a failed
// expectation prints after "expected " (for example "X near Y, got Z").
using ScenarioHandler =
    std::function<bool(ScenarioContext& ctx, const std::vector<std::string>& args, std::string& message)>;

namespace ScenarioCommands {
// `name` is the command as written: "enter", "key", "expect played" ...
bool Register(const std::string& name, ScenarioHandler handler);
const ScenarioHandler* Find(const std::string& name);
}  // namespace ScenarioCommands
