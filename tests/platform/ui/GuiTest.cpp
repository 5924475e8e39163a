/*
 * Checks the drawing calls that scripts make in OnGUI, which are gathered into a list of commands
 * the tests read back. The list lasts for one frame and is built anew by the next, so the tests
 * step frames and compare what is left. The tint and the pixel density are static values shared by
 * all tests.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

// Draws a crosshair in the middle of the screen and a hint label, every GUI pass.
class HudProbe : public Behaviour {
 public:
  void OnGUI() override {
    GUI::DrawTexture({float(Screen::width() / 2), float(Screen::height() / 2), 16, 16}, crosshair);
    GUI::Label({20, 20, 300, 50}, "Use the light switches!");
    // A null texture adds no command, which is why three calls in this pass give a list of two.
    GUI::DrawTexture({0, 0, 1, 1}, nullptr);  // nothing to draw
  }
  Texture* crosshair = nullptr;
};
// Nothing is described to the registry beyond the name; the test sets crosshair directly.
const bool hudProbeRegistered = ClassRegistry::Register<HudProbe>("HudProbe", [](ClassBuilder<HudProbe>&) {});

using GuiTest = TestWorld;

TEST_F(GuiTest, CallsAreCollectedForOneFrameAndReplacedByTheNext) {
  Texture crosshair;
  crosshair.name = "crosshair";
  GameObject* g = Make("Hud");
  auto* hud = g->AddComponent<HudProbe>();
  hud->crosshair = &crosshair;
  Live(g);
  Frames(1);
  const auto& list = GUI::Commands();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, GuiCommand::Kind::Texture);
  EXPECT_EQ(list[0].texture.get(), &crosshair);
  EXPECT_EQ(list[0].rect, (Rect{float(Screen::width() / 2), float(Screen::height() / 2), 16, 16}));
  EXPECT_EQ(list[1].kind, GuiCommand::Kind::Label);
  EXPECT_EQ(list[1].text, "Use the light switches!");
  EXPECT_EQ(list[1].rect, (Rect{20, 20, 300, 50}));
  Frames(3);
  // Four frames have drawn by now, so a list that was never cleared would hold 8 commands.
  EXPECT_EQ(GUI::Commands().size(), 2u) << "each frame starts a fresh list";
  g->SetActive(false);
  Frames(1);
  EXPECT_TRUE(GUI::Commands().empty()) << "nothing drew this frame";
}

TEST_F(GuiTest, ColourTintsTheFollowingCallsForTheFrameOnly) {
  GUI::color = Color{1, 0, 0, 1};
  GUI::Label({0, 0, 10, 10}, "red");
  EXPECT_EQ(GUI::Commands().back().color, (Color{1, 0, 0, 1}));
  // The frame puts the tint back to the default Color, so the next label is no longer red.
  Frames(1);
  GUI::Label({0, 0, 10, 10}, "plain");
  EXPECT_EQ(GUI::Commands().back().color, Color{});
}

TEST_F(GuiTest, LabelsAreSixteenDeviceIndependentPixelsHighOnAnyScreen) {
  // pixels per dp -> letter height in screen pixels; a screen below one
  // pixel per dp still gets 16 pixels.
  const std::pair<float, float> cases[] = {{1, 16}, {2, 32}, {3, 48}, {0.5f, 16}};
  for (const auto& [dp, pixels] : cases) {
    Application::pixelsPerDp = dp;
    EXPECT_FLOAT_EQ(GUI::LabelSize(), pixels) << dp << " pixels per dp";
  }
  // The density is shared by the whole program, so it is put back to 1 for later tests.
  Application::pixelsPerDp = 1;
}

}  // namespace
