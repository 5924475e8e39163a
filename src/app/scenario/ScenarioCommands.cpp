#include "app/scenario/ScenarioCommands.h"

#include <map>

namespace {
std::map<std::string, ScenarioHandler>& Handlers() {
  static std::map<std::string, ScenarioHandler> h;
  return h;
}
}  // namespace

bool ScenarioCommands::Register(const std::string& name, ScenarioHandler handler) {
  Handlers()[name] = std::move(handler);
  return true;
}

const ScenarioHandler* ScenarioCommands::Find(const std::string& name) {
  auto it = Handlers().find(name);
  return it == Handlers().end() ? nullptr : &it->second;
}
