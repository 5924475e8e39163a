#include "app/scenario/ScenarioCommands.h"

#include <map>

// The files of the commands that belong to a service, each registering its own.
void RegisterAdsCommands();
void RegisterAnimAudioCommands();
void RegisterPhysicsCommands();
void RegisterUiInputCommands();

namespace {
std::map<std::string, ScenarioHandler>& Handlers() {
  static std::map<std::string, ScenarioHandler> h;
  return h;
}

// On the first lookup, so every program that runs scenarios has them.
void RegisterServiceCommands() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAdsCommands();
  RegisterAnimAudioCommands();
  RegisterPhysicsCommands();
  RegisterUiInputCommands();
}
}  // namespace

bool ScenarioCommands::Register(const std::string& name, ScenarioHandler handler) {
  Handlers()[name] = std::move(handler);
  return true;
}

const ScenarioHandler* ScenarioCommands::Find(const std::string& name) {
  RegisterServiceCommands();
  auto it = Handlers().find(name);
  return it == Handlers().end() ? nullptr : &it->second;
}
