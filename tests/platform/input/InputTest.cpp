/*
 * Feeds InputSystem the way a keyboard, a mouse or a script would and checks what the static Input
 * queries then answer. Nearly every test goes through the same three steps: feed, run a frame,
 * ask. A feed becomes readable only once a frame has run, so asking too early shows the old state.
 * InputSystem is one instance shared by all the tests, and the fixture therefore resets it before
 * and after each of them. The parameterised suites run the same steps over tables of key names and
 * of key combinations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace {

// Counts, from its Update step, the frames in which "w" read as pressed, held and released.
class KeyWatcher : public Behaviour {
 public:
  // Each bool adds 0 or 1, so a counter grows by at most one a frame. Down and up are asked by
  // name, held by code, so the totals cover both ways of asking.
  void Update() override {
    downs += Input::GetKeyDown("w");
    helds += Input::GetKey(KeyCode::W);
    ups += Input::GetKeyUp("w");
  }
  int downs = 0, helds = 0, ups = 0;
};
// The bool is there for its initialiser, which registers the class at start-up, before a test adds
// the component.
const bool registered = ClassRegistry::Register<KeyWatcher>("KeyWatcher", [](ClassBuilder<KeyWatcher>&) {});

class InputTest : public TestWorld {
 protected:
  // The base sets up the world first, and TearDown goes the other way round. The reset here keeps
  // a key left held by an earlier test from reading as held in this one.
  void SetUp() override {
    TestWorld::SetUp();
    InputSystem::Instance().Reset();
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    TestWorld::TearDown();
  }
  InputSystem& input = InputSystem::Instance();
};

TEST_F(InputTest, PressIsDownForExactlyOneFrameAndHeldUntilReleased) {
  GameObject* g = Make("Player");
  auto* w = g->AddComponent<KeyWatcher>();
  Live(g);
  // Two idle frames before the press: the totals checked below show that they counted nothing.
  Frames(2);
  ASSERT_TRUE(input.Press("w"));
  EXPECT_FALSE(Input::GetKey("w")) << "a press counts from the next frame on";
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_FALSE(Input::GetKeyUp("w"));
  Frames(10);
  EXPECT_FALSE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_EQ(w->downs, 1);
  // The frame of the press and the ten after it make 11. The frame that takes in the release no
  // longer reads as held, so the count is still 11 at the end.
  EXPECT_EQ(w->helds, 11);
  ASSERT_TRUE(input.Release("w"));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("w"));
  EXPECT_FALSE(Input::GetKey("w"));
  Frames(3);
  EXPECT_FALSE(Input::GetKeyUp("w"));
  EXPECT_EQ(w->downs, 1);
  EXPECT_EQ(w->ups, 1);
  EXPECT_EQ(w->helds, 11);
}

// A tap shorter than a frame must not get lost. Both edges are kept for the next frame while held
// is already false, so code that asks only GetKey does not see such a tap.
TEST_F(InputTest, PressAndReleaseBeforeOneFrameIsBothDownAndUpThenNothing) {
  input.Press(KeyCode::E);
  input.Release(KeyCode::E);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
}

// Without this rule, whatever is triggered by GetKeyDown would fire again with every repeat the
// keyboard sends.
TEST_F(InputTest, RepeatedPressOfAHeldKeyIsNotASecondDown) {
  input.Press("d");
  Frames(1);
  input.Press("d");  // key repeat from the keyboard
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown("d"));
  EXPECT_TRUE(Input::GetKey("d"));
}

struct KeyCase {
  const char* name;
  int code;
};
class KeyNames : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

// Presses by name and reads by code, then goes from code to name and back. The round trip compares
// codes, not names, because names share codes: "shift" and "left shift" are both 304, and
// Name(304) can give back only one of them.
TEST_P(KeyNames, NameAndCodeReadTheSameKey) {
  const KeyCase k = GetParam();
  EXPECT_EQ(KeyCode::FromName(k.name), k.code);
  ASSERT_TRUE(input.Press(k.name));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(k.code));
  EXPECT_TRUE(Input::GetKey(k.name));
  EXPECT_EQ(KeyCode::FromName(KeyCode::Name(k.code)), k.code);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyNames,
                         ::testing::Values(KeyCase{"w", 119}, KeyCase{"s", 115}, KeyCase{"a", 97},
                                           KeyCase{"d", 100}, KeyCase{"e", 101}, KeyCase{"p", 112},
                                           KeyCase{"W", 119}, KeyCase{"shift", 304}, KeyCase{"left shift", 304},
                                           KeyCase{"mouse0", 323}, KeyCase{"mouse1", 324},
                                           KeyCase{"space", 32}, KeyCase{"escape", 27}, KeyCase{"up", 273}));

TEST_F(InputTest, MouseButtonsAreKeys) {
  input.Press("mouse1");
  Frames(1);
  // The button number counts from mouse0, so button 1 is the key Mouse1 and button 0 stays
  // untouched.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, UnknownKeyNameIsRefusedAndReportedOnce) {
  EXPECT_FALSE(input.Press("jump"));
  Frames(1);
  EXPECT_FALSE(Input::GetKey("warp"));
  EXPECT_FALSE(Input::GetKeyDown("warp"));
  // Two questions with the same wrong name leave one line, so a script asking every frame does not
  // flood the log.
  EXPECT_EQ(LogCount("Input key named \"warp\" is unknown"), 1);
}

TEST_F(InputTest, ANamedKeyReadsAsItsNameDoesWhenTheNameChanges) {
  // One NamedKey asked with changing names, frame after frame, against the
  // same question by name.
  NamedKey key;
  input.Press("e");
  Frames(1);
  // Neighbouring names differ, so a NamedKey that held on to the answer for the name before would
  // be caught. No frame runs inside the loop: "e" and "E" stay down and held throughout, the
  // others stay false.
  const char* names[] = {"e", "E", "w", "e", "warp", "e", "left shift", "warp", "e"};
  for (const char* n : names) {
    EXPECT_EQ(key.Held(n), Input::GetKey(n)) << n;
    EXPECT_EQ(key.Down(n), Input::GetKeyDown(n)) << n;
  }
  EXPECT_TRUE(key.Held("e"));
  EXPECT_TRUE(key.Down("E")) << "pressed this frame";
  Frames(1);
  EXPECT_FALSE(key.Down("e")) << "down for one frame only";
  EXPECT_TRUE(key.Held("e"));
  EXPECT_FALSE(key.Held("warp"));
  // "warp" was asked for nine times: four questions in each of its two turns in the loop, and once
  // more above.
  EXPECT_EQ(LogCount("Input key named \"warp\" is unknown"), 1);
}

// A scripted axis is a level, not a movement: it stays through any number of frames until SetAxis
// gives another value, and 0 is how to let go of it.
TEST_F(InputTest, ScriptedAxisHoldsUntilChanged) {
  input.SetAxis("Mouse X", 0.5f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  input.SetAxis("Mouse X", -2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2.0f);
  input.SetAxis("Mouse X", 0);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// Movements between two frames add up, 2 + 1 = 3 on X, and come on top of the scripted level, 1 -
// 0.25 = 0.75 on Y. A frame later the movement is gone and only the level is left.
TEST_F(InputTest, MouseMovementLastsOneFrameAndAddsToTheScriptedValue) {
  input.SetAxis("Mouse Y", 1.0f);
  input.AddMouseDelta(2, -0.25f);
  input.AddMouseDelta(1, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.75f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(LogCount("Input axis \"Jump\" is unknown"), 1);
}

struct MoveCase {
  std::vector<const char*> keys;
  float horizontal, vertical;
};
class MoveAxes : public InputTest, public ::testing::WithParamInterface<MoveCase> {};

// Opposite keys cancel out, and two keys for one direction count once: "d" with "right" gives 1,
// not 2. The comparison is exact because the axes reach their full value in the first frame, with
// no smoothing.
TEST_P(MoveAxes, KeysGiveRawMoveAxes) {
  for (const char* k : GetParam().keys) ASSERT_TRUE(input.Press(k));
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(Input::GetAxis("Vertical"), GetParam().vertical);
  for (const char* k : GetParam().keys) input.Release(k);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, MoveAxes,
                         ::testing::Values(MoveCase{{"d"}, 1, 0}, MoveCase{{"a"}, -1, 0}, MoveCase{{"a", "d"}, 0, 0},
                                           MoveCase{{"w"}, 0, 1}, MoveCase{{"s", "left"}, -1, -1},
                                           MoveCase{{"d", "right"}, 1, 0}, MoveCase{{"w", "s", "d"}, 1, 0}));

TEST_F(InputTest, AnAxisByNumberReadsAsByItsName) {
  // Every feed that makes up an axis, one frame each: by number and by name
  // the seven axes read the same, and one that was fed reads what it should.
  struct Feed {
    const char* what;
    std::function<void()> feed;
    InputAxis moved;
    float value;
  };
  // The order of the rows matters, as nothing is reset between them. "up" from the first row is
  // still held in the second, where 1 + 0.5 is limited to 1; once the keys are let go in the
  // third, the scripted 0.5 alone remains. In the last row the level 1 and the movement 0.5 give
  // 1.5, so the mouse axes are not limited to 1.
  const std::vector<Feed> feeds = {
      {"keys", [&] { input.Press("d"); input.Press("up"); }, InputAxis::Horizontal, 1},
      {"a scripted axis past the keys' end", [&] { input.SetAxis("Vertical", 0.5f); }, InputAxis::Vertical, 1},
      {"the keys let go", [&] { input.Release("d"); input.Release("up"); }, InputAxis::Vertical, 0.5f},
      {"the mouse", [&] { input.AddMouseDelta(0.25f, -2); }, InputAxis::MouseY, -2},
      {"the mouse turning the view", [&] { input.AddMouseDelta(3, 1, true); }, InputAxis::LookX, 3},
      {"a scripted look", [&] { input.SetAxis("Look Y", -0.5f); }, InputAxis::LookY, -0.5f},
      {"the wheel, scripted", [&] { input.SetAxis("Mouse ScrollWheel", 0.1f); }, InputAxis::MouseScrollWheel, 0.1f},
      {"the mouse, scripted too", [&] { input.SetAxis("Mouse X", 1); input.AddMouseDelta(0.5f, 0); },
       InputAxis::MouseX, 1.5f},
  };
  const InputAxis all[] = {InputAxis::Horizontal, InputAxis::Vertical, InputAxis::MouseX, InputAxis::MouseY,
                           InputAxis::LookX,      InputAxis::LookY,    InputAxis::MouseScrollWheel};
  for (const Feed& f : feeds) {
    f.feed();
    Frames(1);
    for (InputAxis a : all)
      EXPECT_EQ(Input::GetAxis(a), Input::GetAxis(InputSystem::NameOf(a))) << f.what << ": " << InputSystem::NameOf(a);
    EXPECT_FLOAT_EQ(Input::GetAxis(f.moved), f.value) << f.what;
  }
  // An unknown axis name would have been logged, so an empty log shows that NameOf gave a real
  // name for all seven.
  EXPECT_TRUE(log->lines.empty()) << "every name is known";
}

TEST_F(InputTest, ReleaseAllLetsGoOfEveryKey) {
  input.Press("w");
  input.Press("shift");
  Frames(1);
  input.ReleaseAll();
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("w"));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(Input::anyKey());
}

// Reset works at once, with no frame run before the checks, whereas ReleaseAll needs a frame and
// leaves key-up edges to read.
TEST_F(InputTest, ResetUnlocksAndShowsTheCursor) {
  Cursor::lockState = CursorLockMode::Locked;
  Cursor::visible = false;
  input.Press("w");
  Frames(1);
  input.Reset();
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
  EXPECT_FALSE(Input::GetKey("w"));
}

}  // namespace
