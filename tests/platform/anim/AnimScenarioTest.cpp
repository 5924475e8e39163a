/*
 * Checks the text commands that set an Animator's parameters, read them back and name its
 * controller. Run hands a command to its registered handler together with a context over the test
 * world. The handler looks up the object by name, reads the value according to the type the
 * controller declares, and answers "ok" or a message saying what it wanted and what it got. The
 * tests compare those answers with the Animator's own getters.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/anim/Animator.h"

namespace {
class AnimScenarioTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Controllers are read before the Animator is set up, because Assets::Find can only return
    // what is already registered.
    ReadAsset("controllers", R"({ "name": "Stove",
      "parameters": [ { "name": "heat", "type": "float" }, { "name": "on", "type": "bool" },
                      { "name": "level", "type": "int", "default": 1 }, { "name": "ding", "type": "trigger" } ],
      "states": [ "Off", "Cooking" ],
      "transitions": [ { "from": "Off", "to": "Cooking", "when": [ "on" ] } ] })");
    // The second controller gives heat a default of 9, so a test can tell from the value that a
    // swap took effect.
    ReadAsset("controllers", R"({ "name": "StoveBroken", "parameters": [ { "name": "heat", "type": "float", "default": 9 } ] })");
    GameObject* g = Make("Stove");
    animator = g->AddComponent<Animator>();
    animator->SetController(Assets::Find<AnimatorController>("Stove"));
    // An object without an Animator, for the case where the address is good but the component is
    // absent.
    Make("Shelf");
    Live(g);
  }
  std::string Run(const std::string& name, std::vector<std::string> args) { return RunCommand(ctx, name, args); }
  WorldScenarioContext ctx;
  Animator* animator = nullptr;
};

TEST_F(AnimScenarioTest, AnimSetsEachKindByTheControllersType) {
  EXPECT_EQ(Run("anim", {"Stove", "heat", "0.75"}), "ok");
  EXPECT_EQ(Run("anim", {"Stove", "on", "true"}), "ok");
  EXPECT_EQ(Run("anim", {"Stove", "level", "4"}), "ok");
  EXPECT_EQ(Run("anim", {"Stove", "ding", "trigger"}), "ok");
  EXPECT_FLOAT_EQ(animator->GetFloat("heat"), 0.75f);
  EXPECT_TRUE(animator->GetBool("on"));
  EXPECT_EQ(animator->GetInteger("level"), 4);
  EXPECT_TRUE(animator->IsTriggerSet("ding"));

  // Floats match within a small tolerance: 0.75005 is 0.00005 off and passes, while 0.7502 is
  // 0.0002 off and fails below.
  EXPECT_EQ(Run("expect param", {"Stove", "heat", "0.75005"}), "ok");
  EXPECT_EQ(Run("expect param", {"Stove", "on", "true"}), "ok");
  EXPECT_EQ(Run("expect param", {"Stove", "level", "4"}), "ok");
  // A trigger is set with the word "trigger" but read back as "true".
  EXPECT_EQ(Run("expect param", {"Stove", "ding", "true"}), "ok");
  EXPECT_EQ(Run("expect param", {"Stove", "heat", "0.7502"}), "param heat of Stove to be 0.7502, got 0.750000");
  EXPECT_EQ(Run("expect param", {"Stove", "level", "3"}), "param level of Stove to be 3, got 4");
}

TEST_F(AnimScenarioTest, BadValuesAndAddressesFailWithAMessage) {
  struct Case {
    std::string command;
    std::vector<std::string> args;
    std::string message;
  };
  // Values are not converted to fit: 2.5 is refused for an int instead of being cut to 2. The
  // later rows fail earlier on the way, at the parameter, the component, the object and the
  // argument count.
  const std::vector<Case> cases = {
      {"anim", {"Stove", "on", "yes"}, "a value of type bool for on, got yes"},
      {"anim", {"Stove", "level", "2.5"}, "a value of type int for level, got 2.5"},
      {"anim", {"Stove", "heat", "hot"}, "a value of type float for heat, got hot"},
      {"anim", {"Stove", "ding", "true"}, "a value of type trigger for ding, got true"},
      {"anim", {"Stove", "smoke", "1"}, "parameter smoke on Stove's controller Stove, got no such parameter"},
      {"anim", {"Shelf", "heat", "1"}, "an Animator on Shelf, got none"},
      {"anim", {"Fridge", "heat", "1"}, "an object at Fridge, got none"},
      {"anim", {"Stove", "heat"}, "usage: anim OBJECT PARAM VALUE"},
      {"expect param", {"Stove", "smoke", "1"}, "parameter smoke on Stove's controller Stove, got no such parameter"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.command, c.args), c.message) << c.command;
  // The refused values left heat at its default, and the failures went into the returned message,
  // not into the log.
  EXPECT_FLOAT_EQ(animator->GetFloat("heat"), 0);
  EXPECT_TRUE(log->lines.empty()) << log->lines.front().text;
}

TEST_F(AnimScenarioTest, ExpectControllerNamesTheAssetAfterASwap) {
  EXPECT_EQ(Run("expect controller", {"Stove", "Stove"}), "ok");
  animator->SetController(Assets::Find<AnimatorController>("StoveBroken"));
  EXPECT_EQ(Run("expect controller", {"Stove", "StoveBroken"}), "ok");
  EXPECT_EQ(Run("expect controller", {"Stove", "Stove"}), "controller of Stove to be Stove, got StoveBroken");
  // After the swap the parameters come from the new controller, starting at its defaults.
  EXPECT_EQ(Run("expect param", {"Stove", "heat", "9"}), "ok");
}

TEST_F(AnimScenarioTest, ATriggerSetFromAScenarioMovesTheState) {
  EXPECT_EQ(Run("anim", {"Stove", "on", "true"}), "ok");
  // Setting the bool only meets the transition's condition; the move from Off to Cooking happens
  // when a frame runs.
  ctx.RunFrames(1);
  EXPECT_EQ(animator->currentState(), "Cooking");
}
}  // namespace
