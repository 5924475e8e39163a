/*
 * Loads the first scene at once and steps the runtime without waiting between frames. It returns 1
 * when the recording or the scene cannot be opened, else 0.
 */
#include "app/HeadlessDriver.h"

#include <cstdio>

#include "app/replay/ReplayRecorder.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"

int RunHeadless(const std::string& firstScene, long long frames, const std::string& record, uint64_t seed) {
  ReplayRecorder recorder;
  std::string problem;
  if (!record.empty() && !recorder.Open(record, "load", firstScene, seed, problem)) {
    std::fprintf(stderr, "busyhouse: %s\n", problem.c_str());
    return 1;
  }
  if (!Runtime::Get().LoadNow(firstScene)) {
    std::fprintf(stderr, "busyhouse: the scene \"%s\" could not be loaded\n", firstScene.c_str());
    return 1;
  }
  long long ran = 0;
  // Sixty frames make one second of game time. A count of zero or less runs none and still
  // succeeds.
  for (; ran < frames && !Application::quitRequested(); ++ran) Runtime::Get().Frame(1.0f / 60.0f);
  std::fprintf(stderr, "busyhouse: ran %lld frames headless, ending in scene \"%s\"%s\n", ran,
               Runtime::Get().scene().name.c_str(), Application::quitRequested() ? " (the game quit)" : "");
  return 0;
}
