#pragma once
// A canvas at the reference size on a screen of the same size, so reference
// pixels are screen pixels, and a manager object whose probe records calls.
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

// Registered as "UiProbe" in ButtonTest.cpp.
class UiProbe : public Behaviour {
 public:
  void Paused() { calls.push_back("Paused"); }
  void Level(int n) { calls.push_back("Level " + std::to_string(n)); }
  void Broken() { throw ContentError("panel", "missing reference"); }
  std::vector<std::string> calls;
};

class UiFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    savedWidth = Application::screenWidth;
    savedHeight = Application::screenHeight;
    Application::screenWidth = 1920;
    Application::screenHeight = 1080;
    canvasObject = Make("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    manager = Make("Manager", canvasObject);
    probe = manager->AddComponent<UiProbe>();
  }
  void TearDown() override {
    Application::screenWidth = savedWidth;
    Application::screenHeight = savedHeight;
    TestWorld::TearDown();
  }
  // An element with the given anchors and placement under `parent` (default: the canvas).
  GameObject* Element(const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                      Vector2 size, GameObject* parent = nullptr) {
    GameObject* g = Make(name, parent ? parent : canvasObject);
    auto* r = g->AddComponent<UIRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return g;
  }
  // A 200x100 button with an image, its bottom-left corner at (x, y) of the
  // canvas (y up), calling `call` on the manager.
  Button* MakeButton(const std::string& name, float x, float y, const std::string& call,
                     std::optional<int> arg = std::nullopt, GameObject* parent = nullptr) {
    GameObject* g = Element(name, {0, 0}, {0, 0}, {0, 0}, {x, y}, {200, 100}, parent);
    g->AddComponent<Image>();
    auto* b = g->AddComponent<Button>();
    b->onClick.Add(ButtonCall{manager, call, arg});
    return b;
  }
  // Screen point (top-left origin) of canvas point (x, y) on the 1920x1080 screen.
  static Vector2 At(float x, float y) { return {x, 1080 - y}; }

  int savedWidth = 0, savedHeight = 0;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  GameObject* manager = nullptr;
  UiProbe* probe = nullptr;
};
