/*
 * Follows a tap from a screen point to the methods a button calls. Each test places elements on
 * the fixture's canvas, makes them live and only then taps or clicks; UiProbe records the calls it
 * receives in order, and that record is compared at the end. The tests cover which element a point
 * hits, the states that stop a press, calls that cannot be carried out, and the click sound.
 * Failing calls are checked through the lines in the fixture's log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Asset.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/ClickSound.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "UiFixture.h"

namespace {
// Initialising this constant registers the probe before main runs the tests. The names given here
// are the ones that strings such as "UiProbe.Level" refer to; a method left out, like Resume,
// cannot be called.
const bool registered = ClassRegistry::Register<UiProbe>("UiProbe", [](ClassBuilder<UiProbe>& c) {
  c.Method("Paused", &UiProbe::Paused);
  c.Method("Level", &UiProbe::Level);
  c.Method("Broken", &UiProbe::Broken);
});

using ButtonTest = UiFixture;

TEST_F(ButtonTest, TapOnAnInteractableButtonCallsItsMethodWithoutArgument) {
  MakeButton("Pause", 100, 100, "UiProbe.Paused");
  Live(canvasObject);
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Paused"});
}

TEST_F(ButtonTest, TapPassesTheIntegerArgument) {
  MakeButton("Level7", 100, 100, "UiProbe.Level", 7);
  Live(canvasObject);
  // x = 299 is the last whole pixel inside: the button starts at 100, and a tap at x = 300 is
  // expected to miss it in TapOutsideEveryButtonHitsNothing.
  EXPECT_TRUE(UI::Tap(At(299, 199)));
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Level 7"});
}

TEST_F(ButtonTest, IntegerMethodWithoutArgumentGetsZero) {
  MakeButton("Level", 100, 100, "UiProbe.Level");
  Live(canvasObject);
  UI::Tap(At(150, 150));
  // The call carries no argument, yet the method takes an integer, so it is handed 0.
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Level 0"});
}

TEST_F(ButtonTest, CallsRunInOrder) {
  Button* b = MakeButton("Go", 100, 100, "UiProbe.Level", 3);
  // MakeButton has already put the Level call at index 0, so this one becomes index 1 and must run
  // second.
  b->onClick.Add(ButtonCall{manager, "UiProbe.Paused", std::nullopt});
  Live(canvasObject);
  UI::Tap(At(150, 150));
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Level 3", "Paused"}));
}

TEST_F(ButtonTest, TapOutsideEveryButtonHitsNothing) {
  MakeButton("Pause", 100, 100, "UiProbe.Paused");
  Live(canvasObject);
  EXPECT_FALSE(UI::Tap(At(300, 150))) << "the right edge is outside";
  // One pixel above the top edge, which is at y = 100.
  EXPECT_FALSE(UI::Tap(At(150, 99)));
  EXPECT_TRUE(probe->calls.empty());
}

struct BlockedCase {
  const char* what;
  std::function<void(Button&)> spoil;
};
class UnpressableButton : public UiFixture, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(UnpressableButton, CannotBeTapped) {
  // The button gets a parent of its own so that a case can switch the parent off without touching
  // the canvas.
  GameObject* group = Make("Group", canvasObject);
  Button* b = MakeButton("Pause", 100, 100, "UiProbe.Paused", std::nullopt, group);
  Live(canvasObject);
  // Proves the button could be pressed before the case spoils it, so that the refusals below come
  // from that one change.
  ASSERT_TRUE(b->pressable());
  GetParam().spoil(*b);
  EXPECT_FALSE(b->pressable());
  EXPECT_FALSE(UI::Tap(At(150, 150)));
  EXPECT_TRUE(probe->calls.empty());
  // A refused tap is not counted as a click either.
  EXPECT_EQ(b->clickCount(), 0);
}

// Each case changes one thing only, and two of them leave the button's own flags alone: a button
// is also blocked by an inactive parent.
INSTANTIATE_TEST_SUITE_P(
    States, UnpressableButton,
    ::testing::Values(BlockedCase{"inactive", [](Button& b) { b.gameObject().SetActive(false); }},
                      BlockedCase{"parent inactive",
                                  [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }},
                      BlockedCase{"disabled", [](Button& b) { b.enabled = false; }},
                      BlockedCase{"not interactable", [](Button& b) { b.interactable = false; }}),
    [](const auto& info) {
      // GoogleTest does not accept spaces in a test name, so "parent inactive" becomes
      // "parent_inactive".
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(ButtonTest, ButtonsOfAHiddenCanvasCannotBeTapped) {
  MakeButton("Pause", 100, 100, "UiProbe.Paused");
  Live(canvasObject);
  canvas->enabled = false;
  EXPECT_FALSE(UI::Tap(At(150, 150)));
  // The same point works again once the canvas is back, so nothing but the canvas flag stopped the
  // first tap.
  canvas->enabled = true;
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(ButtonTest, LaterButtonIsOnTop) {
  MakeButton("Under", 100, 100, "UiProbe.Level", 1);
  MakeButton("Over", 150, 150, "UiProbe.Level", 2);
  Live(canvasObject);
  EXPECT_TRUE(UI::Tap(At(200, 200)));  // inside both
  EXPECT_TRUE(UI::Tap(At(120, 120)));  // only the lower one
  // The first tap left a single entry, "Level 2": the button on top takes the tap alone.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Level 2", "Level 1"}));
}

TEST_F(ButtonTest, NonInteractableButtonOnTopBlocksTheOneBelow) {
  MakeButton("Under", 100, 100, "UiProbe.Level", 1);
  Button* over = MakeButton("Over", 150, 150, "UiProbe.Level", 2);
  over->interactable = false;
  Live(canvasObject);
  EXPECT_FALSE(UI::Tap(At(200, 200)));
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(ButtonTest, PanelImageOnTopBlocksUnlessItLetsTapsThrough) {
  MakeButton("Under", 100, 100, "UiProbe.Paused");
  // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas, and being made
  // after the button it lies on top.
  GameObject* panel = Element("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Image* shade = panel->AddComponent<Image>();
  Live(canvasObject);
  EXPECT_FALSE(UI::Tap(At(150, 150)));
  shade->raycastTarget = false;
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  panel->SetActive(false);
  // The image is set to catch taps again while its panel is inactive, so the next tap gets through
  // because of the panel's state and not because of this flag.
  shade->raycastTarget = true;
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  // Three taps went out and the first was blocked, which leaves two calls.
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(ButtonTest, TapOnTheButtonsIconReachesTheButton) {
  Button* b = MakeButton("Play", 100, 100, "UiProbe.Paused");
  GameObject* icon = Element("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, &b->gameObject());
  icon->AddComponent<Image>();
  Live(canvasObject);
  // Raycast reports the object that was hit, the icon itself; Tap has to go on from there to the
  // button that is its parent.
  EXPECT_EQ(UI::Raycast(At(200, 150)), icon);
  EXPECT_TRUE(UI::Tap(At(200, 150)));
  EXPECT_EQ(probe->calls.size(), 1u);
}

struct BadCallCase {
  const char* call;
  const char* line;
};
class BadCall : public UiFixture, public ::testing::WithParamInterface<BadCallCase> {};

TEST_P(BadCall, WritesOneErrorLineAndTheNextCallStillRuns) {
  Button* b = MakeButton("Bad", 100, 100, GetParam().call);
  // A working call follows the bad one, to show that a failure does not end the list.
  b->onClick.Add(ButtonCall{manager, "UiProbe.Paused", std::nullopt});
  Live(canvasObject);
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  EXPECT_EQ(LogCount(GetParam().line), 1) << "log has " << log->lines.size() << " lines";
  // The total is checked too, so a second message with other wording would also fail the test.
  EXPECT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Paused"});
}

// The first three fail on looking up the method, the class or the component on the target, and
// their lines name the button and the entry's index. The last names the method and the target
// object instead.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadCall,
    ::testing::Values(
        BadCallCase{"UiProbe.Resume", "button /Canvas/Bad onClick[0]: UiProbe has no method Resume"},
        BadCallCase{"PauseMenu.Paused", "button /Canvas/Bad onClick[0]: unknown class PauseMenu"},
        BadCallCase{"Button.Click", "button /Canvas/Bad onClick[0]: no Button on /Canvas/Manager"},
        BadCallCase{"UiProbe.Broken",
                    "content error in UiProbe.Broken on /Canvas/Manager: field panel: missing reference"}));

TEST_F(ButtonTest, CallOnADestroyedTargetWritesOneErrorLine) {
  GameObject* other = Make("Other", canvasObject);
  Button* b = MakeButton("Bad", 100, 100, "UiProbe.Paused");
  b->onClick[0].target = other;
  Live(canvasObject);
  World::Destroy(other);
  // A frame runs between Destroy and the tap, so the target is gone by the time the call is tried.
  Frames(1);
  // Tap returns true though the only call fails: the result tells that a button was pressed, not
  // that its calls worked.
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  EXPECT_EQ(LogCount("button /Canvas/Bad onClick[0]: missing target object"), 1);
}

TEST_F(ButtonTest, ButtonCanBeClickedThroughItsRegisteredMethod) {
  Button* b = MakeButton("Pause", 100, 100, "UiProbe.Paused");
  Live(canvasObject);
  const MethodDesc* click = ClassRegistry::Find("Button")->FindMethod("Click");
  ASSERT_NE(click, nullptr);
  // This goes round the hit test: the button's Click is run by name, with 0 for the integer that
  // every described method is passed.
  click->call(*b, 0);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Paused"});
}

}  // namespace

namespace {
// A press sounds through the ClickSound above the button, before the
// button's calls run; without a source to play on, that is a content error
// and the button still does its job.
TEST_F(ButtonTest, APressClicksThroughTheClickSoundAboveTheButton) {
  AudioClip* click = Assets::Find<AudioClip>("ui_test_click");
  // The clip is added only when it is not found, so repeating the test in one process does not add
  // it twice.
  if (!click) click = Assets::Add(AudioClip::Create("ui_test_click", std::vector<float>(441, 0.1f)));
  // The counts below are exact numbers, so the audio system is reset first, and again at the end
  // for the tests that follow.
  AudioSystem::Instance().Reset();
  MakeButton("Pause", 100, 100, "UiProbe.Paused");
  // The source must not start by itself when the canvas goes live; only the press should be heard.
  canvasObject->AddComponent<AudioSource>()->playOnAwake = false;
  canvasObject->AddComponent<ClickSound>()->clip = click;
  Live(canvasObject);
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  EXPECT_EQ(AudioSystem::Instance().PlayedCount("ui_test_click"), 1);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Paused"});
  canvasObject->GetComponent<ClickSound>()->SetEnabled(false);
  UI::Tap(At(150, 150));
  // Still 1 after the second tap: a disabled ClickSound adds no play.
  EXPECT_EQ(AudioSystem::Instance().PlayedCount("ui_test_click"), 1);
  AudioSystem::Instance().Reset();
}

TEST_F(ButtonTest, AClickSoundWithNoSourceIsAContentErrorAndTheButtonStillWorks) {
  MakeButton("Pause", 100, 100, "UiProbe.Paused");
  canvasObject->AddComponent<ClickSound>();
  Live(canvasObject);
  EXPECT_TRUE(UI::Tap(At(150, 150)));
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Paused"});
  EXPECT_TRUE(LoggedContaining("a ClickSound needs an AudioSource beside it"));
}
}  // namespace
