// Every screen of the game fits the window it is shown in: at a wide, a
// small and a portrait window size, every button and every text of every
// panel (shown now or later) lies inside the window. On a phone, held either
// way, every button is big enough for a finger (44 device-independent
// pixels), and held upright every text reads at 16 or more.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PortraitRect.h"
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

// A phone's screen in the page: its CSS size drawn at two device pixels per
// CSS pixel (the most the page draws at), so 1 dp is 2 pixels.
struct PhoneScreen {
  const char* name;
  int width, height;  // CSS pixels
  bool textsToo;      // upright, body text must read too
};

class PhoneFit : public TestWorld, public ::testing::WithParamInterface<PhoneScreen> {
 protected:
  static constexpr float kDp = 2;
  void SetUp() override {
    TestWorld::SetUp();
    LoadGameAssets();
    Application::screenWidth = static_cast<int>(GetParam().width * kDp);
    Application::screenHeight = static_cast<int>(GetParam().height * kDp);
    Application::pixelsPerDp = kDp;
  }
  void TearDown() override {
    Assets::Clear();
    Application::screenWidth = 1280;
    Application::screenHeight = 720;
    Application::pixelsPerDp = 1;
    TestWorld::TearDown();
  }
};

TEST_P(PhoneFit, EveryButtonTakesAFingerAndEveryTextReads) {
  const PhoneScreen phone = GetParam();
  for (const std::string scene : {"Menu", "LevelSelection", "GamePlay"}) {
    ContentIssues issues(false);
    auto built = SceneLoader::Build(scene, issues);
    ASSERT_TRUE(built) << scene;
    Runtime::Get().Install(std::move(built));
    int buttons = 0, texts = 0;
    for (Button* b : World::FindObjectsOfType<Button>(true)) {
      const std::optional<Rect> r = UI::ScreenRect(b->gameObject());
      if (!r) continue;
      ++buttons;
      EXPECT_TRUE(r->width >= 44 * kDp && r->height >= 44 * kDp)
          << phone.name << ", " << scene << ": " << b->gameObject().path() << " is " << r->width / kDp << "x"
          << r->height / kDp << " dp";
    }
    EXPECT_GT(buttons, 0) << scene;
    if (!phone.textsToo) continue;
    for (Text* t : World::FindObjectsOfType<Text>(true)) {
      const Canvas* canvas = UI::CanvasOf(t->gameObject());
      if (!canvas || t->text.empty()) continue;
      ++texts;
      // As the UI draws it: the portrait design may give the text its own size.
      int size = t->fontSize;
      if (const PortraitRect* upright = t->gameObject().GetComponent<PortraitRect>();
          canvas->portrait() && upright && upright->fontSize > 0)
        size = upright->fontSize;
      const float dp = static_cast<float>(size) * canvas->scaleFactor() / kDp;
      EXPECT_GE(dp, 16.0f - 0.05f) << phone.name << ", " << scene << ": " << t->gameObject().path() << " \""
                                   << t->text.substr(0, 30) << "\" is " << dp << " dp";
    }
    EXPECT_GT(texts, 0) << scene;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneFit,
                         ::testing::Values(PhoneScreen{"upright 390x844", 390, 844, true},
                                           PhoneScreen{"sideways 844x390", 844, 390, false}),
                         [](const ::testing::TestParamInfo<PhoneScreen>& p) {
                           return std::string(p.param.textsToo ? "Upright" : "Sideways");
                         });
}  // namespace
