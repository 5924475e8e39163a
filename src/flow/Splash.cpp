#include "flow/Splash.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"

static const bool registered = ClassRegistry::Register<Splash>("Splash", [](ClassBuilder<Splash>& c) {
  c.Method("Go", &Splash::Go);
});

void Splash::Start() { Invoke("Go", kSeconds); }

void Splash::Go() { SceneManager::LoadScene("Menu"); }
