#pragma once
// Runs scenario scripts headless, as a player would: each file starts from a
// fresh runtime and a fresh preference store, frames are 1/60 s of real time.
// A failed expectation prints "FILE:LINE: expected ..., got ..."; each file
// ends with "FILE: N passed, M failed".
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioParser.h"

class MemorySink;

struct ScenarioOptions {
  std::string prefsDir;  // "" = a fresh temporary folder for each file
  std::optional<uint64_t> seed;
  // Sound through the OpenAL device (its backend chosen as OpenAL Soft is
  // told, ALSOFT_DRIVERS) instead of the recording null device, with frames
  // paced to the wall clock so that what is heard keeps time.
  bool soundDevice = false;
};

class ScenarioRunner : public ScenarioContext {
 public:
  explicit ScenarioRunner(ScenarioOptions options);
  ~ScenarioRunner() override;

  // Runs one file and returns how many expectations failed (errors count as failures).
  int RunFile(const std::string& path);
  // Runs a script given as text (the fuzzer and tests use this).
  int RunText(const std::string& text, const std::string& shownName);

  GameObject* Resolve(const std::string& address, std::string& error) override;
  void RunFrames(int count) override;
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) override;
  MemorySink& log() override { return *log_; }
  uint64_t triggersBeforeLastCommand() const override { return triggersBeforeCommand_; }
  bool LoadScene(const std::string& name, std::string& message) override;

 private:
  enum class Outcome { Passed, Failed, Done, Error };
  Outcome Execute(const ScenarioLine& line, std::string& message);
  void FreshState();
  void Frame();  // one frame of 1/60 s; at the wall clock's pace with a sound device

  std::chrono::steady_clock::time_point paceStart_;
  long long pacedFrames_ = 0;

  ScenarioOptions options_;
  std::shared_ptr<MemorySink> log_;
  std::string tempPrefs_;
  uint64_t triggersBeforeCommand_ = 0;
};

// Messages quote at most this many characters of a word of the file.
constexpr size_t kScenarioQuoteLimit = 200;

// Checks the words of a line against the command table (ScenarioCommands.h); "" when the
// line is well formed, else what is wrong.
std::string CheckScenarioLine(const std::vector<std::string>& words);
