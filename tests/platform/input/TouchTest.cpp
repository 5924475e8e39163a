/*
 * Puts numbered fingers on the on-screen controls and checks the keys and axes that come out. The
 * stick is first tried alone; after that, fingers go through TouchControls and, once a frame has
 * run, are read with the same Input queries as a keyboard or mouse. The finger's number ties its
 * FingerDown, FingerMove and FingerUp together. Screen y grows downwards while the axes grow
 * upwards, so a finger moving up the screen gives positive values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace {

struct StickCase {
  Vector2 finger;
  Vector2 axes;
};
class StickValues : public ::testing::TestWithParam<StickCase> {};

// The value is the finger's offset divided by the radius, with y turned over: 50 pixels below the
// centre gives -0.5. Offsets longer than the radius are cut to length 1, and (105, 503), not quite
// 6 pixels off, counts as no push at all.
TEST_P(StickValues, FingerOffsetWithinTheRadiusGivesTheAxes) {
  TouchStick stick;
  stick.centre = {100, 500};
  stick.radius = 100;
  stick.Begin(stick.centre);
  stick.Move(GetParam().finger);
  EXPECT_NEAR(stick.value().x, GetParam().axes.x, 1e-4f);
  EXPECT_NEAR(stick.value().y, GetParam().axes.y, 1e-4f);
  stick.End();
  EXPECT_EQ(stick.value(), Vector2(0, 0));
}

// Each part of a diagonal of length 1, about 0.707. The finger at (300, 300) is cut to that length
// as a whole, so a diagonal push is no faster than a straight one.
const float kDiag = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(Stick, StickValues,
                         ::testing::Values(StickCase{{200, 500}, {1, 0}},        // full right
                                           StickCase{{100, 400}, {0, 1}},        // up the screen is forward
                                           StickCase{{100, 550}, {0, -0.5f}},    // half back
                                           StickCase{{0, 500}, {-1, 0}},         // full left
                                           StickCase{{400, 500}, {1, 0}},        // beyond the rim: limited
                                           StickCase{{105, 503}, {0, 0}},        // dead zone
                                           StickCase{{300, 300}, {kDiag, kDiag}}));

class TouchInput : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    input.Reset();
    // The fixed positions used below, such as (900, 300) on the look pad, hold for this screen
    // size.
    input.touch().Layout(1280, 720);
  }
  void TearDown() override {
    input.Reset();
    TestWorld::TearDown();
  }
  InputSystem& input = InputSystem::Instance();
  // Initialised from input, so it has to be declared after it.
  TouchControls& touch = input.touch();
};

TEST_F(TouchInput, StickGivesTheMoveAxesUntilTheFingerLifts) {
  const Vector2 c = touch.stick.centre;
  const float r = touch.stick.radius;
  ASSERT_TRUE(touch.FingerDown(1, c));
  // Offsets are given as parts of the radius, so the expected axes do not depend on how large the
  // layout makes the stick.
  touch.FingerMove(1, c + Vector2(0.3f * r, -0.4f * r));
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.4f, 1e-4f);
  EXPECT_FALSE(Input::GetKey("w")) << "a light push only walks the axes";
  Frames(3);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.4f, 1e-4f) << "a still finger keeps the stick where it is";
  touch.FingerUp(1);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

// A far push also holds the key for its direction, so code that asks for keys works with the
// stick. The key's own 1 must stay out of the axis: it reads 0.6, not 1.
TEST_F(TouchInput, StickPushedFarHoldsTheMoveKeyWithoutCountingTwice) {
  const Vector2 c = touch.stick.centre;
  const float r = touch.stick.radius;
  touch.FingerDown(1, c);
  touch.FingerMove(1, c + Vector2(0.6f * r, 0));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown("d"));
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-4f);
  // The finger swings from right to up without lifting, so one key goes up and the other down in
  // the same frame.
  touch.FingerMove(1, c + Vector2(0, -0.9f * r));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("d"));
  EXPECT_TRUE(Input::GetKeyDown("w"));
  touch.FingerUp(1);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("w"));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(TouchInput, LookPadDragBecomesMouseAxesForOneFrame) {
  ASSERT_TRUE(touch.FingerDown(2, {900, 300}));
  touch.FingerMove(2, {910, 300});
  touch.FingerMove(2, {920, 290});  // 20 right, 10 up
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 20 * touch.look.sensitivity, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), 10 * touch.look.sensitivity, 1e-4f);
  // The finger is still down here. The axes carry the distance moved since the last frame, not the
  // position, so a resting finger gives zero.
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

// The same finger movement in CSS pixels turns the view as far at any pixel
// ratio, and the controls keep above a banner along the bottom.
TEST_F(TouchInput, DragsCountInDpAndTheControlsKeepAboveABanner) {
  struct Case {
    float pixelsPerDp;
    // In screen pixels, not dp: it is taken straight off the height.
    float inset;
  } cases[] = {{1, 0}, {2, 0}, {3, 150}};
  for (const Case& c : cases) {
    const int w = static_cast<int>(390 * c.pixelsPerDp), h = static_cast<int>(844 * c.pixelsPerDp);
    // The banner's strip along the bottom is out of the safe area.
    touch.Layout(w, h, Rect{0, 0, static_cast<float>(w), static_cast<float>(h) - c.inset}, c.pixelsPerDp);
    // Placed by fractions of the screen, so the finger lands on the look pad in all three sizes.
    const Vector2 start(static_cast<float>(w) * 0.75f, static_cast<float>(h) * 0.3f);
    ASSERT_TRUE(touch.FingerDown(2, start));
    touch.FingerMove(2, start + Vector2(40 * c.pixelsPerDp, 0));  // 40 CSS pixels right
    Frames(1);
    // At ratio 3 the finger moves 120 pixels, which is 40 dp again, so the expected turn is the
    // same in each case.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 40 * TouchControls::kLookPerDp, 1e-3f) << c.pixelsPerDp;
    touch.FingerUp(2);
    Frames(1);
    const float bottom = static_cast<float>(h) - c.inset;
    // y grows downwards, so centre plus radius is the stick's lowest point. In the third case it
    // must stay above 2532 - 150 = 2382.
    EXPECT_LE(touch.stick.centre.y + touch.stick.radius, bottom) << c.pixelsPerDp;
    for (const TouchButton& b : touch.buttons) EXPECT_LE(b.area.yMax(), bottom) << b.label;
  }
}

TEST_F(TouchInput, TwoFingersOnTheLookPadPinchToZoomWithoutTurning) {
  ASSERT_TRUE(touch.FingerDown(2, {900, 300}));
  ASSERT_TRUE(touch.FingerDown(3, {1000, 300}));
  touch.FingerMove(3, {1040, 300});  // spread by 40
  touch.FingerMove(2, {890, 300});   // and by 10 more
  Frames(1);
  // The fingers start 100 apart, then stand 140 and at last 150 apart: the 50 gained is the zoom,
  // whichever finger moved.
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 50 * touch.look.pinchSensitivity, 1e-4f);
  EXPECT_EQ(Input::GetAxis("Look X"), 0.0f) << "a pinch does not turn the view";
  touch.FingerUp(3);
  // Measured from 890, where the pinch left this finger, not from 900, where it first landed; from
  // there the turn would be 0.
  touch.FingerMove(2, {900, 300});  // one finger again: it turns
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_NEAR(Input::GetAxis("Look X"), 10 * touch.look.sensitivity, 1e-4f);
}

TEST_F(TouchInput, ButtonsHoldTheirKeysAndSitAboveTheLookPad) {
  // Only what the game answers to: running.
  ASSERT_EQ(touch.buttons.size(), 1u);
  for (const TouchButton& b : touch.buttons) {
    // Both controls would take a finger here, so the key going down below shows that the buttons
    // are asked before the look pad.
    ASSERT_TRUE(touch.look.Grabs(b.area.center())) << "the layout puts " << b.label << " on the look pad";
    ASSERT_TRUE(touch.FingerDown(7, b.area.center()));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(b.key)) << b.label;
    touch.FingerMove(7, b.area.center() + Vector2(5, 5));
    Frames(1);
    EXPECT_TRUE(Input::GetKey(b.key)) << b.label;
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a button finger does not turn the view";
    touch.FingerUp(7);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(b.key)) << b.label;
  }
}

// Keyboard and touch each have their own hold on a key. The first to let go changes nothing and
// makes no key-up; that comes when the second lets go.
TEST_F(TouchInput, KeyHeldByKeyboardAndTouchStaysHeldUntilBothLetGo) {
  const TouchButton run = touch.buttons[0];
  ASSERT_EQ(run.key, KeyCode::LeftShift);
  input.Press("shift");
  touch.FingerDown(3, run.area.center());
  Frames(1);
  touch.FingerUp(3);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftShift));
  input.Release("shift");
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

// The false answer tells the caller that no control uses this finger.
TEST_F(TouchInput, FingerOutsideEveryControlIsNotTaken) {
  EXPECT_FALSE(touch.FingerDown(4, {300, 40}));
}

}  // namespace
