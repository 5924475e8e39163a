// Every screen of the game fits the window it is shown in: at a wide, a
// small and a portrait window size, every button and every text of every
// panel (shown now or later) lies inside the window.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/GameAssets.h"
#include "support/TestWorld.h"

namespace {
struct WindowSize {
  int width, height;
};

class CanvasFit : public TestWorld, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    LoadGameAssets();
    Application::screenWidth = GetParam().width;
    Application::screenHeight = GetParam().height;
  }
  void TearDown() override {
    Assets::Clear();
    Application::screenWidth = 1280;
    Application::screenHeight = 720;
    TestWorld::TearDown();
  }

  void ExpectInside(const GameObject& g, const std::string& scene) {
    const std::optional<Rect> r = UI::ScreenRect(g);
    if (!r) return;  // not on a canvas
    const WindowSize w = GetParam();
    constexpr float slack = 0.5f;
    EXPECT_TRUE(r->x >= -slack && r->y >= -slack && r->xMax() <= w.width + slack && r->yMax() <= w.height + slack)
        << scene << ": " << g.path() << " at " << r->x << "," << r->y << " size " << r->width << "x" << r->height
        << " in a " << w.width << "x" << w.height << " window";
  }
};

TEST_P(CanvasFit, EveryButtonAndTextOfEveryScreenIsInsideTheWindow) {
  for (const std::string scene : {"Splash", "Menu", "LevelSelection", "GamePlay"}) {
    ContentIssues issues(false);
    auto built = SceneLoader::Build(scene, issues);
    ASSERT_TRUE(built) << scene;
    Runtime::Get().Install(std::move(built));
    int checked = 0;
    for (Button* b : World::FindObjectsOfType<Button>(true)) {
      ExpectInside(b->gameObject(), scene);
      ++checked;
    }
    for (Text* t : World::FindObjectsOfType<Text>(true)) {
      ExpectInside(t->gameObject(), scene);
      ++checked;
    }
    EXPECT_GT(checked, 0) << scene << " shows buttons and texts";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFit,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 600}, WindowSize{720, 1280},
                                           WindowSize{1920, 1080}));
}  // namespace
