/*
 * Starts a timer that calls Go by its registered name, and Go then loads the menu scene.
 */
#include "flow/Splash.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"

void RegisterSplash() {
  ClassRegistry::Register<Splash>("Splash", [](ClassBuilder<Splash>& c) {
    c.Method("Go", &Splash::Go);
  });
}

void Splash::Start() { Invoke("Go", kSeconds); }

void Splash::Go() { SceneManager::LoadScene("Menu"); }
