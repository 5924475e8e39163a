// Ads on the window: a shown full-screen ad takes every tap, closing on its
// close button.
#include <gtest/gtest.h>

#include "app/window/AdOverlay.h"
#include "app/window/EventRouter.h"
#include "platform/ads/AdSimulation.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"

namespace {
// SDL events are built by hand and fed to the router, and the outcome is read back from AdScreen,
// InputSystem and the list of closes. Each test starts with one full-screen ad already presented
// over shown touch controls. Ad and input state is shared by the whole process, so it is reset
// both before and after each test.
class AdTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdSimulation::Reset();
    InputSystem::Instance().Reset();
    router.SetView({1280, 720, 1280, 720});
    router.SetTouchShown(true);
    FullScreenAd ad;
    ad.format = "main.interstitial";
    // The callback writes into this fixture, so it must not be called after the fixture is gone.
    ad.onClose = [this](AdClose how) { closes.push_back(how); };
    AdScreen::Present(ad);
  }
  void TearDown() override {
    AdSimulation::Reset();
    InputSystem::Instance().Reset();
  }
  void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    router.Handle(e);
    e.type = SDL_MOUSEBUTTONUP;
    router.Handle(e);
  }
  EventRouter router{InputSystem::Instance()};
  std::vector<AdClose> closes;
};

TEST_F(AdTapTest, ATapBesideTheCloseButtonIsTheAdsAndClosesNothing) {
  const Vector2 stick = InputSystem::Instance().touch().stick.centre;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(stick.x);
  e.button.y = static_cast<int>(stick.y);
  // Only the press is sent: a release would let go of the stick, and the check below would pass
  // even if the press had reached it.
  router.Handle(e);
  EXPECT_FALSE(InputSystem::Instance().touch().stick.held()) << "the stick under the ad heard nothing";
  EXPECT_NE(AdScreen::Top(), nullptr);
  EXPECT_TRUE(closes.empty());
}

TEST_F(AdTapTest, TheCloseButtonClosesTheAd) {
  // The size matches the view given to the router in SetUp, so the click lands on the button it
  // tests for.
  const Rect b = AdOverlay::CloseButton(1280, 720, 1);
  Click(static_cast<int>(b.center().x), static_cast<int>(b.center().y));
  EXPECT_EQ(AdScreen::Top(), nullptr);
  EXPECT_EQ(closes, std::vector<AdClose>{AdClose::Early}) << "closed before its countdown ran out";
}

TEST_F(AdTapTest, ClosedAfterItsCountdownTheAdWasWatched) {
  // The same click as in the test before; only the time passed turns Early into Watched.
  AdScreen::Advance(6);
  const Rect b = AdOverlay::CloseButton(1280, 720, 1);
  Click(static_cast<int>(b.center().x), static_cast<int>(b.center().y));
  EXPECT_EQ(closes, std::vector<AdClose>{AdClose::Watched});
}

TEST_F(AdTapTest, EscapeClosesTheAdAndNoKeyReachesTheGameMeanwhile) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_w;
  router.Handle(e);
  InputSystem::Instance().BeginFrame();  // the frame takes what was fed
  EXPECT_FALSE(InputSystem::Instance().Held(KeyCode::W)) << "the ad covers the game";
  e.key.keysym.sym = SDLK_ESCAPE;
  router.Handle(e);
  EXPECT_EQ(AdScreen::Top(), nullptr);
  EXPECT_EQ(closes.size(), 1u);
}
}  // namespace
