#pragma once
// Shared by the animation tests: assets from JSON text through the same
// readers the asset files use, and a scenario context over the test world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/scenario/ScenarioCommands.h"
#include "platform/content/AssetKinds.h"
#include "platform/core/Asset.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

inline void ReadAsset(const std::string& section, const std::string& text) {
  const AssetReader* reader = AssetKinds::Find(section);
  ASSERT_NE(reader, nullptr) << "no reader for " << section;
  (*reader)(nlohmann::json::parse(text));
}

// Addresses are plain object names or paths here.
class WorldScenarioContext : public ScenarioContext {
 public:
  GameObject* Resolve(const std::string& address, std::string& error) override {
    GameObject* g = World::Find(address);
    if (!g) error = "an object at " + address + ", got none";
    return g;
  }
  void RunFrames(int count) override {
    for (int i = 0; i < count; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) override {
    for (float t = 0; t < maxSeconds; t += 1.0f / 60.0f) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }
  MemorySink& log() override { return sink; }
  MemorySink sink;
};

// Runs a registered scenario command; returns its message, or "ok".
inline std::string RunCommand(ScenarioContext& ctx, const std::string& name, const std::vector<std::string>& args) {
  const ScenarioCommand* h = ScenarioCommands::Find(name);
  if (!h) return "no handler for " + name;
  std::string message;
  return (*h)(ctx, args, message) ? "ok" : message;
}
