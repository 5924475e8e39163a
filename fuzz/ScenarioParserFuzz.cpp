// Feeds arbitrary bytes to the scenario parser and the language check, then
// runs what passed against the small demo scene of the game's content.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"

namespace {
// Scripts that would take long to run, or write files, are only parsed: the
// fuzzer looks for faults, not for slow scripts.
bool QuickAndHarmless(const ScenarioParse& p) {
  if (p.lines.size() > 64) return false;
  for (const ScenarioLine& line : p.lines) {
    const auto& w = line.words;
    if (w[0] == "dump" || w[0] == "start") return false;
    if ((w[0] == "frames" || w[0] == "wait") && w.size() == 2 &&
        (w[1].size() > 3 || w[1].find_first_not_of("0123456789.") != std::string::npos))
      return false;
    if ((w[0] == "enter" || w[0] == "leave")) return false;  // each may wait a second of frames
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SessionOptions o;
    o.logToStderr = false;
    o.headless = true;
    o.contentDir = BH_SOURCE_DIR "/content";
    o.prefsDir = (std::filesystem::temp_directory_path() / "busyhouse-fuzz-scenario-prefs").string();
    // What the runner prints is not the fuzzer's concern (libFuzzer reports on stderr).
    if (!std::freopen("/dev/null", "w", stdout)) return false;
    return GameSession::Setup(o);
  }();
  if (!ready) std::abort();
  std::string text(reinterpret_cast<const char*>(data), size);
  ScenarioParse p = ParseScenario(text);
  bool wellFormed = p.errors.empty();
  for (const ScenarioLine& line : p.lines) {
    if (line.words.empty()) __builtin_trap();  // empty lines are never kept
    wellFormed = CheckScenarioLine(line.words).empty() && wellFormed;
  }
  if (wellFormed && QuickAndHarmless(p)) {
    ScenarioRunner runner({});
    runner.RunText(text, "fuzz.scn");
  }
  return 0;
}
