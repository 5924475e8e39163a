/*
 * Checks how an Animator keeps parameters, consumes triggers and moves between states, and that
 * bad controller JSON is refused. The fixture reads two controllers from the strings below and
 * puts the first on a live object, so its tests begin in "Closed" with that controller's defaults.
 * A test sets parameters by name or by AnimatorParam handle, lets Frames run the updates that
 * evaluate transitions, then reads values and state back. A set value can be read at once, while
 * moving along a transition takes a frame. The last test needs no world and looks only at the
 * exception text.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/FieldTraits.h"
#include "AnimTestSupport.h"

namespace {
// The defaults true, 0.25 and 3 all differ from false and zero, so a test can tell a default that
// was applied from a value that was merely cleared. No transition mentions "wave", which the test
// of unused triggers relies on. "Forward" stands fifth here but first in the other controller,
// which the handle test relies on.
const char* kDoor = R"({
  "name": "Door",
  "parameters": [ { "name": "open", "type": "trigger" },
                  { "name": "close", "type": "trigger" },
                  { "name": "wave", "type": "trigger" },
                  { "name": "locked", "type": "bool", "default": true },
                  { "name": "Forward", "type": "float", "default": 0.25 },
                  { "name": "visits", "type": "int", "default": 3 } ],
  "states": [ "Closed", "Open", "Bump" ],
  "transitions": [ { "from": "Closed", "to": "Open", "when": [ "open" ] },
                   { "from": "Open", "to": "Closed", "when": [ "close" ] } ] })";

// The default 0.5 is above the 0.1 threshold, so a test that wants the figure to stay in "Idle"
// must lower "Forward" before running a frame. The way out of "Bump" has no condition and is taken
// on the next update, while a transition from "any" must have one or the reader rejects it.
const char* kMother = R"({
  "name": "Mother",
  "parameters": [ { "name": "Forward", "type": "float", "default": 0.5 },
                  { "name": "carrying", "type": "bool" },
                  { "name": "hit", "type": "trigger" } ],
  "states": [ "Idle", "Walk", "Bump" ],
  "transitions": [ { "from": "Idle", "to": "Walk", "when": [ "Forward > 0.1" ] },
                   { "from": "Walk", "to": "Idle", "when": [ "Forward < 0.1" ] },
                   { "from": "any", "to": "Bump", "when": [ "hit" ] },
                   { "from": "Bump", "to": "Idle" } ] })";

// Every test gets a fresh object and Animator on the door controller. The mother controller is
// loaded as well but not assigned, ready for tests that swap controllers or need float conditions.
class AnimatorTest : public TestWorld {
 protected:
  void SetUp() override {
    // The base set-up comes first because the assets, the object and the log used below belong to
    // the test world.
    TestWorld::SetUp();
    ReadAsset("controllers", kDoor);
    ReadAsset("controllers", kMother);
    door = Assets::Find<AnimatorController>("Door");
    mother = Assets::Find<AnimatorController>("Mother");
    // A failed assertion here ends SetUp, and googletest then skips the test body, so no test runs
    // with a null controller.
    ASSERT_TRUE(door && mother);
    object = Make("Door");
    animator = object->AddComponent<Animator>();
    // The controller is in place before the object goes live, so the Animator never runs an update
    // without one unless a test removes it.
    animator->SetController(door);
    Live(object);
  }
  // Plain pointers into the asset store and the world; the fixture deletes none of them.
  AnimatorController* door = nullptr;
  AnimatorController* mother = nullptr;
  GameObject* object = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsWithTheControllersDefaultsAndFirstState) {
  EXPECT_TRUE(animator->GetBool("locked"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.25f);
  EXPECT_EQ(animator->GetInteger("visits"), 3);
  EXPECT_FALSE(animator->IsTriggerSet("open"));
  EXPECT_EQ(animator->currentState(), "Closed");
}

TEST_F(AnimatorTest, EachKindOfParameterKeepsWhatIsSet) {
  animator->SetBool("locked", false);
  animator->SetFloat("Forward", -2.5f);
  animator->SetInteger("visits", 42);
  animator->SetTrigger("wave");
  EXPECT_FALSE(animator->GetBool("locked"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), -2.5f);
  EXPECT_EQ(animator->GetInteger("visits"), 42);
  EXPECT_TRUE(animator->IsTriggerSet("wave"));
  animator->ResetTrigger("wave");
  EXPECT_FALSE(animator->IsTriggerSet("wave"));
  // Correct names and kinds must not log anything, the counterpart of the warnings tested further
  // down.
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(AnimatorTest, ReplacingTheControllerResetsToItsDefaults) {
  animator->SetFloat("Forward", 0.9f);
  animator->SetTrigger("open");
  // The trigger only leads to "Open" when an update evaluates the transitions, so the frame must
  // come before the state is checked.
  Frames(1);
  ASSERT_EQ(animator->currentState(), "Open");

  // Game code assigns the field directly, as the scene loader does.
  animator->runtimeAnimatorController = mother;
  // No frame has run since the assignment, so reading the Animator must itself notice the new
  // controller and reset values and state, not wait for an update.
  EXPECT_EQ(animator->runtimeAnimatorController->name, "Mother");
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.5f);
  EXPECT_FALSE(animator->GetBool("carrying"));
  EXPECT_EQ(animator->currentState(), "Idle");

  // And back: the values of the first controller are not remembered.
  animator->SetController(door);
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.25f);
  EXPECT_EQ(animator->currentState(), "Closed");
}

// One faulty call with the exact warning it must cause; "what" only labels the case in a failure
// report.
struct WrongCall {
  const char* what;
  std::function<void(Animator&)> call;
  const char* warning;
};

TEST_F(AnimatorTest, UnknownOrMismatchedParametersWarnOnceAndChangeNothing) {
  // The first four cases use the same unknown name and expect the same text on the same Animator,
  // yet each must warn. Remembering past warnings by their text alone would therefore fail here,
  // since the bool call would stay silent after the float call.
  const std::vector<WrongCall> cases = {
      {"float", [](Animator& a) { a.SetFloat("Speed", 1); }, "Parameter 'Speed' does not exist."},
      {"bool", [](Animator& a) { a.SetBool("Speed", true); }, "Parameter 'Speed' does not exist."},
      {"int", [](Animator& a) { a.SetInteger("Speed", 1); }, "Parameter 'Speed' does not exist."},
      {"trigger", [](Animator& a) { a.SetTrigger("Speed"); }, "Parameter 'Speed' does not exist."},
      {"reset", [](Animator& a) { a.ResetTrigger("Pace"); }, "Parameter 'Pace' does not exist."},
      {"wrong kind", [](Animator& a) { a.SetInteger("Forward", 7); }, "Parameter 'Forward' is of type float, not int."},
      {"trigger on bool", [](Animator& a) { a.SetTrigger("locked"); }, "Parameter 'locked' is of type bool, not trigger."},
      {"float by handle", [](Animator& a) { a.SetFloat(AnimatorParam("Stride"), 1); }, "Parameter 'Stride' does not exist."},
      {"handle of the wrong kind", [](Animator& a) { a.SetBool(AnimatorParam("Forward"), true); },
       "Parameter 'Forward' is of type float, not bool."},
      {"trigger by handle on int", [](Animator& a) { a.SetTrigger(AnimatorParam("visits")); },
       "Parameter 'visits' is of type int, not trigger."},
  };
  for (const WrongCall& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied before each call so that the count of one line belongs to this case alone.
    log->Clear();
    c.call(*animator);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log->lines[0].text, c.warning);
    // Clearing the log must not make the Animator forget that it has warned, so the repeated call
    // below has to leave the log empty.
    log->Clear();
    c.call(*animator);  // a step that asks every frame warns only the first time
    EXPECT_TRUE(log->lines.empty());
    // The values still equal the door's defaults after both calls. This matters most for the
    // wrong-kind cases, where the parameter exists and could have been overwritten, such as
    // "Forward" by the integer 7.
    EXPECT_TRUE(animator->GetBool("locked"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.25f);
    EXPECT_EQ(animator->GetInteger("visits"), 3);
    EXPECT_FALSE(animator->IsTriggerSet("open"));
    EXPECT_FALSE(animator->IsTriggerSet("wave"));
  }
}

// A handle names the same parameter as its string in every controller,
// wherever the controller keeps it, also on two figures at once.
TEST_F(AnimatorTest, AHandleReachesTheParameterItsNameDoesInEveryController) {
  // These handles are made without reference to a controller; the same name gives the same id each
  // time, and different names give different ids.
  const AnimatorParam forward("Forward"), visits("visits"), open("open");
  EXPECT_EQ(forward.id(), AnimatorParam("Forward").id());
  EXPECT_NE(forward.id(), visits.id());
  EXPECT_EQ(forward.name(), "Forward");

  GameObject* other = Make("Mother");
  Animator* walker = other->AddComponent<Animator>();
  walker->SetController(mother);  // "Forward" first here, fifth in the door's
  Live(other);

  EXPECT_FLOAT_EQ(animator->GetFloat(forward), 0.25f);
  EXPECT_FLOAT_EQ(walker->GetFloat(forward), 0.5f);
  // Both figures are written through one handle before either is read back, so a place in the
  // parameter list remembered for one controller and reused for the other would show up as a wrong
  // value.
  animator->SetFloat(forward, 0.7f);
  walker->SetFloat(forward, 0.2f);
  animator->SetInteger(visits, 5);
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.7f);
  EXPECT_FLOAT_EQ(walker->GetFloat("Forward"), 0.2f);
  EXPECT_EQ(animator->GetInteger("visits"), 5);
  // Reading a parameter the controller lacks gives 0 and does not throw.
  EXPECT_EQ(walker->GetInteger(visits), 0) << "the mother's controller has no visits";

  // HasParameter needs both name and kind to match: "Forward" exists on the walker, but asking for
  // it as a bool gives false.
  EXPECT_TRUE(animator->HasParameter(visits, AnimatorParameterType::Int));
  EXPECT_FALSE(walker->HasParameter(visits, AnimatorParameterType::Int));
  EXPECT_FALSE(walker->HasParameter(forward, AnimatorParameterType::Bool));
  EXPECT_TRUE(walker->HasParameter(forward, AnimatorParameterType::Float));

  animator->SetTrigger(open);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Open");

  // A new controller on the same figure: the handle finds its place there.
  animator->SetController(mother);
  EXPECT_FLOAT_EQ(animator->GetFloat(forward), 0.5f);
  animator->SetFloat(forward, 0.9f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.9f);
  // Both Animators now share the mother controller, yet the walker keeps its 0.2 while the other
  // holds 0.9, so values belong to the Animator and not to the controller.
  EXPECT_FLOAT_EQ(walker->GetFloat(forward), 0.2f);
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnce) {
  animator->SetController(mother);
  // With the default of 0.5 the figure would go on from "Idle" to "Walk" and hide whether the
  // trigger fired again.
  animator->SetFloat("Forward", 0);
  animator->SetTrigger("hit");
  std::vector<std::string> states;
  // The state is noted after each frame because "Bump" lasts for just one: frame 1 takes the
  // trigger, frame 2 follows the unconditional way back, and frames 3 and 4 would show "Bump"
  // again if the trigger were still set.
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    states.push_back(animator->currentState());
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Bump", "Idle", "Idle", "Idle"}));
  EXPECT_FALSE(animator->IsTriggerSet("hit"));
}

TEST_F(AnimatorTest, ATriggerWaitsForTheStateThatUsesIt) {
  // "close" is only tested from Open: set while Closed, it waits.
  animator->SetTrigger("close");
  Frames(3);
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_TRUE(animator->IsTriggerSet("close"));
  animator->SetTrigger("open");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Open");
  // The waiting "close" is used one frame after "Open" is reached, not in the same update, so each
  // step can be observed.
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_FALSE(animator->IsTriggerSet("close"));
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesLastsUntilTheNextFrameUpdate) {
  Frames(1);
  animator->SetTrigger("wave");
  EXPECT_TRUE(animator->IsTriggerSet("wave"));
  Frames(1);
  EXPECT_FALSE(animator->IsTriggerSet("wave"));
}

TEST_F(AnimatorTest, FloatConditionsMoveBetweenStates) {
  animator->SetController(mother);
  // 0.05 is below the 0.1 threshold, so two frames leave the figure in "Idle".
  animator->SetFloat("Forward", 0.05f);
  Frames(2);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetFloat("Forward", 1);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Walk");
  animator->SetFloat("Forward", 0);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, IntAndBoolConditions) {
  ReadAsset("controllers", R"({ "name": "Drawer",
    "parameters": [ { "name": "n", "type": "int" }, { "name": "stuck", "type": "bool", "default": true } ],
    "states": [ "A", "B" ],
    "transitions": [ { "from": "A", "to": "B", "when": [ "n == 2", "!stuck" ] },
                     { "from": "B", "to": "A", "when": [ "n != 2" ] } ] })");
  // Assigning the new controller starts it in "A", its first listed state.
  animator->SetController(Assets::Find<AnimatorController>("Drawer"));
  struct Step {
    int n;
    bool stuck;
    const char* state;
  };
  // The steps build on each other. n=2 while stuck stays in "A", as does n=1 unstuck, because both
  // conditions must hold; n=2 unstuck moves to "B". Setting stuck again does not leave "B", since
  // only n decides the way back, and n=3 returns to "A" even while stuck.
  for (const Step& s : std::vector<Step>{{2, true, "A"}, {1, false, "A"}, {2, false, "B"}, {2, true, "B"}, {3, true, "A"}}) {
    animator->SetInteger("n", s.n);
    animator->SetBool("stuck", s.stuck);
    Frames(1);
    EXPECT_EQ(animator->currentState(), s.state) << "n=" << s.n << " stuck=" << s.stuck;
  }
}

TEST_F(AnimatorTest, NoControllerIsAContentErrorForGameCode) {
  // Without a controller a setter throws, unlike an unknown parameter, which only warns.
  animator->runtimeAnimatorController = nullptr;
  EXPECT_THROW(animator->SetFloat("Forward", 1), ContentError);
  Frames(1);  // its own update just waits for a controller
  EXPECT_EQ(Runtime::Get().stepErrors(), 0);
}

TEST(AnimatorControllerReader, RejectsBadDescriptionsWithAClearMessage) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is a fragment that must occur in the exception text. Comparing with == is refused
  // for a float, though the "Drawer" controller above uses it on an int.
  const std::vector<Case> cases = {
      {R"({ "parameters": [] })", "\"name\" must be a non-empty string"},
      {R"({ "name": "C", "parameters": [ { "name": "x", "type": "double" } ] })", "unknown type 'double'"},
      {R"({ "name": "C", "parameters": [ { "name": "x", "type": "int", "default": 0.5 } ] })", "default must be an integer"},
      {R"({ "name": "C", "parameters": [ { "name": "x", "type": "trigger", "default": true } ] })", "a trigger has no default"},
      {R"({ "name": "C", "parameters": [ { "name": "x", "type": "bool" }, { "name": "x", "type": "bool" } ] })", "parameter 'x' twice"},
      {R"({ "name": "C", "states": [ "A" ], "transitions": [ { "from": "A", "to": "B" } ] })", "no state named 'B'"},
      {R"({ "name": "C", "states": [ "A" ], "transitions": [ { "from": "A", "to": "A", "when": [ "y > 1" ] } ] })", "no parameter named 'y'"},
      {R"({ "name": "C", "parameters": [ { "name": "f", "type": "float" } ], "states": [ "A" ],
           "transitions": [ { "from": "A", "to": "A", "when": [ "f == 1" ] } ] })", "compare with > or < only"},
      {R"({ "name": "C", "parameters": [ { "name": "f", "type": "float" } ], "states": [ "A" ],
           "transitions": [ { "from": "A", "to": "A", "when": [ "f > fast" ] } ] })", "'fast' is not a number"},
      {R"({ "name": "C", "states": [ "A" ], "transitions": [ { "from": "any", "to": "A" } ] })", "needs a condition"},
      {R"({ "name": "C", "parametres": [] })", "unknown key 'parametres'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ReadAsset("controllers", c.json);
      // Reached only if the reader threw nothing, which is a failure for every description in the
      // table.
      ADD_FAILURE() << "accepted";
    } catch (const FieldValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
}  // namespace
