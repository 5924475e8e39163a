// The real gameplay scene with the main banner showing: nothing the player
// needs in play (the HUD, the cooking panel and its bar, a dialog, the touch
// controls) lies under the banner, on a desktop window, a high-density phone
// held either way, and a small window.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdManager.h"
#include "app/GameSession.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/BannerLayout.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/input/TouchControls.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UI.h"

namespace {
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

class BannerSafeArea : public ::testing::Test {
 protected:
  void SetUp() override {
    SessionOptions o;
    o.logToStderr = false;
    o.headless = true;
    o.prefsDir = (std::filesystem::path(::testing::TempDir()) / "busyhouse-banner-prefs").string();
    ASSERT_TRUE(GameSession::Setup(o));
    AdSimulation::Reset();
    AdScript::Pin("main.banner", AdFill::Always);
    PlayerPrefs::SetInt("Level", 0);
    // The ad manager comes with the first scene and stays; the level shows the main banner.
    ASSERT_TRUE(Runtime::Get().LoadNow("Splash"));
    Frames(30);
    ASSERT_TRUE(Runtime::Get().LoadNow("GamePlay"));
    Frames(90);
    World::Find("/UI/TextPanel/Card/OKButton")->GetComponent<Button>()->Click();
    Frames(2);
    // What a level shows at times: the cooking wait panel and a dialog.
    World::Find("/UI/CookingPanel")->SetActive(true);
    World::Find("/UI/CookingPanel/BarBack/FoodMakeBar")->SetActive(true);
    World::Find("/UI/Conversation")->SetActive(true);
  }
  void TearDown() override {
    Application::screenWidth = 1280;
    Application::screenHeight = 720;
    Application::pixelsPerDp = 1;
    Runtime::Get().Reset();
    AdSimulation::Reset();
    PlayerPrefs::Close();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  }
};

TEST_F(BannerSafeArea, NothingThePlayerNeedsInPlayLiesUnderTheMainBanner) {
  const AdManager* ads = AdManager::registered();
  ASSERT_TRUE(ads && ads->wrapper().bannerView);
  const BannerPicture* banner = ads->wrapper().bannerView->picture();
  ASSERT_TRUE(banner && banner->visible()) << "the level shows the main banner";
  struct Screen {
    int w, h;
    float dp;
  } screens[] = {{1280, 720, 1}, {1920, 1080, 2}, {2400, 1080, 2.75f}, {1080, 2400, 2.75f}, {800, 600, 1}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at " + std::to_string(s.dp) + " px a dp");
    Application::screenWidth = s.w;
    Application::screenHeight = s.h;
    Application::pixelsPerDp = s.dp;
    const Rect area = BannerLayout::Area(*banner, static_cast<float>(s.w), static_cast<float>(s.h), s.dp);
    int looked = 0;
    for (const UiElement& e : UI::DrawList()) {
      ++looked;
      EXPECT_FALSE(Overlap(e.rect, area)) << e.object->name << " at " << Describe(e.rect) << " under the banner at "
                                          << Describe(area);
    }
    for (const char* path : {"/UI/CookingPanel/BarBack/FoodMakeBar", "/UI/HUD/PauseButton", "/UI/HUD/TimerBox"})
      EXPECT_TRUE(UI::Visible(*World::Find(path))) << path << " is among what was looked at";
    EXPECT_GT(looked, 10);

    TouchControls touch([](int, bool, bool) {});
    touch.Layout(s.w, s.h, ScreenSafeArea::Area());
    const Rect stick{touch.stick.centre.x - touch.stick.radius, touch.stick.centre.y - touch.stick.radius,
                     2 * touch.stick.radius, 2 * touch.stick.radius};
    EXPECT_FALSE(Overlap(stick, area)) << "the stick at " << Describe(stick);
    for (const TouchButton& b : touch.buttons)
      EXPECT_FALSE(Overlap(b.area, area)) << b.label << " at " << Describe(b.area);
  }
}
}  // namespace
