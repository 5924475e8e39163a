#include "app/HeadlessDriver.h"

#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"

int RunHeadless(const std::string& firstScene, long long frames) {
  if (!Runtime::Get().LoadNow(firstScene)) {
    std::fprintf(stderr, "busyhouse: the scene \"%s\" could not be loaded\n", firstScene.c_str());
    return 1;
  }
  long long ran = 0;
  for (; ran < frames && !Application::quitRequested(); ++ran) Runtime::Get().Frame(1.0f / 60.0f);
  std::fprintf(stderr, "busyhouse: ran %lld frames headless, ending in scene \"%s\"%s\n", ran,
               Runtime::Get().scene().name.c_str(), Application::quitRequested() ? " (the game quit)" : "");
  return 0;
}
