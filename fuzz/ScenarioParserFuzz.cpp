// Feeds arbitrary bytes to the scenario parser and the language check.
#include <cstdint>
#include <string>

#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ScenarioParse p = ParseScenario(text);
  for (const ScenarioLine& line : p.lines) {
    if (line.words.empty()) __builtin_trap();  // empty lines are never kept
    (void)CheckScenarioLine(line.words);
  }
  return 0;
}
