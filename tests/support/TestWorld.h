#pragma once
// A fresh runtime for each test case, with the log kept in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/GameObject.h"

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    log = std::make_shared<MemorySink>();
    Log::ClearSinks();
    Log::AddSink(log);
  }
  void TearDown() override {
    Runtime::Get().Reset();
    Log::ClearSinks();
  }

  // A new object in the running scene; call Live() once the tree is built.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return Runtime::Get().scene().CreateObject(name, parent);
  }
  // Runs the creation and enable steps of a built tree.
  void Live(GameObject* root) { Runtime::Get().GoLive(*root); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame(dt);
  }
  bool Logged(const std::string& line) const {
    return std::any_of(log->lines.begin(), log->lines.end(), [&](const LogLine& l) { return l.text == line; });
  }
  int LogCount(const std::string& line) const {
    return static_cast<int>(
        std::count_if(log->lines.begin(), log->lines.end(), [&](const LogLine& l) { return l.text == line; }));
  }
  bool LoggedContaining(const std::string& part) const {
    return std::any_of(log->lines.begin(), log->lines.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
  }

  std::shared_ptr<MemorySink> log;
};
