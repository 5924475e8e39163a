/*
 * Plays a scenario against the real runtime and prints the result. RunFile reads the text; RunText
 * parses it, checks each line against the command table and, only if nothing is wrong, resets the
 * shared systems and executes the lines in order. Commands call back into this class to find
 * objects, run frames and load scenes, and the frames run here go through Frame, which also paces
 * them when sound is on. Runtime, audio, input and preferences are shared by the whole process, so
 * FreshState must come before a file's first command.
 */
#include "app/scenario/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/scenario/Addresses.h"
#include "platform/ads/AdSimulation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Progress.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Messages quote words of the file; a huge word is cut so one line cannot
// flood the output.
std::string Shortened(const std::string& message) {
  // With a quote limit of 200 this is 500: a longer message keeps its first 500 characters and
  // then states its full size.
  constexpr size_t kLimit = 2 * kScenarioQuoteLimit + 100;
  if (message.size() <= kLimit) return message;
  return message.substr(0, kLimit) + "... (" + std::to_string(message.size()) + " characters)";
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioOptions options)
    : options_(std::move(options)), log_(std::make_shared<MemorySink>()) {
  // The sink is registered with the global log, so the destructor has to take it out again.
  Log::AddSink(log_);
}

ScenarioRunner::~ScenarioRunner() {
  Log::RemoveSink(log_);
  // The error_code form keeps a filesystem error from throwing out of the destructor. A folder
  // given as prefsDir is not removed.
  std::error_code ec;
  if (!tempPrefs_.empty()) fs::remove_all(tempPrefs_, ec);
}

void ScenarioRunner::FreshState() {
  Runtime::Get().Reset();
  AudioSystem::Instance().Reset();
  if (options_.soundDevice) {
    AudioSystem::Instance().UseDevice(OpenALAudioDevice::OpenOrNull());
    // Pacing starts anew with each file; otherwise the time spent between files would be made up
    // by frames that do not wait.
    paceStart_ = std::chrono::steady_clock::now();
    pacedFrames_ = 0;
  }
  InputSystem::Instance().Reset();
  AdSimulation::Reset();
  log_->Clear();
  Clock::UseSystem();
  Application::ClearOpenedUrls();
  // Without a seed option each file starts from seed 1, so its random sequence repeats from run to
  // run.
  Random::InitState(options_.seed.value_or(1));
  std::error_code ec;
  PlayerPrefs::SetRules(Progress::StoreRules());
  if (options_.prefsDir.empty()) {
    if (!tempPrefs_.empty()) fs::remove_all(tempPrefs_, ec);
    std::string tmpl = (fs::temp_directory_path() / "busyhouse-scenario-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in NUL.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (char* made = mkdtemp(buf.data())) tempPrefs_ = made;
    PlayerPrefs::Open(tempPrefs_);
  } else {
    PlayerPrefs::Open(options_.prefsDir);
  }
}

void ScenarioRunner::Frame() {
  Runtime::Get().Frame(kFrameSeconds);
  if (!options_.soundDevice) return;
  ++pacedFrames_;
  // The deadline counts from paceStart_, not from the last frame, so rounding and late wake-ups do
  // not add up: frame 1 is due after 16666 microseconds and frame 60 after exactly 1000000.
  std::this_thread::sleep_until(paceStart_ + std::chrono::microseconds(pacedFrames_ * 1000000 / 60));
}

GameObject* ScenarioRunner::Resolve(const std::string& address, std::string& error) {
  return ResolveAddress(address, error);
}

void ScenarioRunner::RunFrames(int count) {
  for (int i = 0; i < count && !Application::quitRequested(); ++i) Frame();
}

bool ScenarioRunner::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  // Rounds up, so 0.02 s gives 2 frames. The condition is asked after each frame, and with zero
  // frames just once, at the end.
  int frames = static_cast<int>(std::ceil(maxSeconds / kFrameSeconds));
  for (int i = 0; i < frames; ++i) {
    Frame();
    if (done()) return true;
  }
  return done();
}

int ScenarioRunner::RunFile(const std::string& path) {
  std::error_code ec;
  std::ifstream in;
  // Opening a folder as a stream can succeed on some platforms, so the kind of path is tested
  // first.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open() || !in) {
    std::printf("%s:0: error: cannot read the scenario file (missing, or not a file)\n%s: 0 passed, 1 failed\n",
                path.c_str(), path.c_str());
    std::fflush(stdout);
    return 1;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return RunText(ss.str(), path);
}

int ScenarioRunner::RunText(const std::string& text, const std::string& file) {
  ScenarioParse parse = ParseScenario(text);
  int passed = 0, failed = 0;
  for (const std::string& e : parse.errors) {
    std::printf("%s:%s\n", file.c_str(), e.c_str());
    ++failed;
  }
  // The whole file is checked before anything runs, so a typo never passes silently.
  for (const ScenarioLine& line : parse.lines) {
    std::string problem = CheckScenarioLine(line.words);
    if (!problem.empty()) {
      std::printf("%s:%d: error: %s\n", file.c_str(), line.number, problem.c_str());
      ++failed;
    }
  }
  // A file with nothing to run would "pass" while testing nothing.
  if (failed == 0 && parse.lines.empty()) {
    std::printf("%s:0: error: the file holds no commands\n", file.c_str());
    ++failed;
  }
  if (failed == 0) {
    FreshState();
    for (const ScenarioLine& line : parse.lines) {
      std::string message;
      // Expectations leave this count alone, so several in a row are measured from the same point,
      // just before the last command that was not one.
      if (line.words[0] != "expect") triggersBeforeCommand_ = Animator::TriggersSetSoFar();
      Outcome o = Execute(line, message);
      if (o == Outcome::Passed) {
        ++passed;
      } else if (o == Outcome::Failed) {
        ++failed;
        std::printf("%s:%d: expected %s\n", file.c_str(), line.number, Shortened(message).c_str());
      } else if (o == Outcome::Error) {
        ++failed;
        std::printf("%s:%d: error: %s\n", file.c_str(), line.number, Shortened(message).c_str());
        // An error ends the file, whereas after a failed expectation the following lines still
        // run.
        break;
      }
    }
    Runtime::Get().Reset();
  }
  // The device closes with the file (fading out what still plays), so its recording is whole.
  if (options_.soundDevice) AudioSystem::Instance().UseDevice(nullptr);
  std::printf("%s: %d passed, %d failed\n", file.c_str(), passed, failed);
  std::fflush(stdout);
  return failed;
}

bool ScenarioRunner::LoadScene(const std::string& name, std::string& message) {
  if (name.empty()) {
    message = "the game names no first scene (content/game.json)";
    return false;
  }
  Runtime::Get().RequestLoad(name);
  Frame();  // the load takes effect at the end of this frame
  // The name of the current scene tells whether the load worked; if not, logged errors from
  // log_->mark on are added to the message.
  if (Runtime::Get().scene().name != name) {
    message = "scene \"" + name + "\" could not be loaded";
    for (size_t i = log_->mark; i < log_->lines.size(); ++i)
      if (log_->lines[i].level == LogLevel::Error) message += "; " + log_->lines[i].text;
    return false;
  }
  Frame();  // its first frame
  return true;
}

ScenarioRunner::Outcome ScenarioRunner::Execute(const ScenarioLine& line, std::string& message) {
  // Every line was checked against the table before the file began.
  const ScenarioCommand* row = ScenarioCommands::ForLine(line.words);
  switch (row->run(*this, ScenarioCommands::ArgsAfterName(*row, line.words), message)) {
    // Only expectations count as passed. Other commands end as Done, which RunText adds to neither
    // total.
    case ScenarioVerdict::Ok: return row->expectation() ? Outcome::Passed : Outcome::Done;
    case ScenarioVerdict::Failed: return Outcome::Failed;
    case ScenarioVerdict::Error: break;
  }
  return Outcome::Error;
}
