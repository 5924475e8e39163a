/*
 * Runs the scenario commands click, expect text, key and axis by name, as a script would, and
 * checks both their effect and the message given on failure. Run looks up the handler and passes
 * it a fake context, which finds objects by path and steps frames through the fixture. A handler
 * returns false and fills in the message when it refuses. Key and axis changes are read through
 * Input after at least one frame has run.
 */
#include <gtest/gtest.h>

#include "app/scenario/ScenarioCommands.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

namespace {

// Addresses are "name:PATH" only, which is all these commands need.
class FakeContext : public ScenarioContext {
 public:
  // The sink is kept by reference, so it has to outlive the context.
  FakeContext(std::function<void(int)> frames, MemorySink& sink) : frames_(std::move(frames)), sink_(sink) {}
  GameObject* Resolve(const std::string& address, std::string& error) override {
    // rfind with position 0 tests for the prefix only, and substr(5) cuts off its five characters:
    // "name:/Canvas/Play" looks up "/Canvas/Play". An address of another form ends in the same
    // error as an unknown path.
    GameObject* g = address.rfind("name:", 0) == 0 ? World::Find(address.substr(5)) : nullptr;
    if (!g) error = "nothing at " + address;
    return g;
  }
  void RunFrames(int count) override { frames_(count); }
  // The condition is tested once; no frames are run and the time limit is ignored.
  bool RunUntil(const std::function<bool()>& done, float) override { return done(); }
  MemorySink& log() override { return sink_; }

 private:
  std::function<void(int)> frames_;
  MemorySink& sink_;
};

class UiCommands : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The input system is a single shared instance, so it is reset on both sides of a test to keep
    // held keys and axes from reaching the next one.
    InputSystem::Instance().Reset();
    // Made after UiFixture::SetUp, because the context is given the fixture's log.
    ctx = std::make_unique<FakeContext>([this](int n) { Frames(n); }, *log);
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    UiFixture::TearDown();
  }
  bool Run(const std::string& command, const std::vector<std::string>& args) {
    const ScenarioCommand* h = ScenarioCommands::Find(command);
    if (!h) {
      message = "no handler for " + command;
      return false;
    }
    // Cleared so that a message left by an earlier refused command is not taken for this one's.
    message.clear();
    return (*h)(*ctx, args, message);
  }
  std::unique_ptr<FakeContext> ctx;
  std::string message;
};

TEST_F(UiCommands, ClickInvokesTheButtonsCalls) {
  MakeButton("Play", 100, 100, "UiProbe.Level", 4);
  Live(canvasObject);
  EXPECT_TRUE(Run("click", {"name:/Canvas/Play"})) << message;
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Level 4"});
}

struct RefusedClick {
  const char* state;
  std::function<void(Button&)> spoil;
};
class ClickRefused : public UiCommands, public ::testing::WithParamInterface<RefusedClick> {};

TEST_P(ClickRefused, FailsNamingWhy) {
  Button* b = MakeButton("Play", 100, 100, "UiProbe.Paused");
  Live(canvasObject);
  GetParam().spoil(*b);
  EXPECT_FALSE(Run("click", {"name:/Canvas/Play"}));
  EXPECT_EQ(message, std::string("button /Canvas/Play active and interactable, got ") + GetParam().state);
  EXPECT_TRUE(probe->calls.empty());
}

// No name function is given, so GoogleTest numbers the cases. Names taken from the state would
// clash, since an inactive button and an inactive parent both report "inactive".
INSTANTIATE_TEST_SUITE_P(
    States, ClickRefused,
    ::testing::Values(RefusedClick{"inactive", [](Button& b) { b.gameObject().SetActive(false); }},
                      RefusedClick{"inactive", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }},
                      RefusedClick{"disabled", [](Button& b) { b.enabled = false; }},
                      RefusedClick{"not interactable", [](Button& b) { b.interactable = false; }}));

TEST_F(UiCommands, ClickOnSomethingThatIsNoButtonFails) {
  Live(canvasObject);
  EXPECT_FALSE(Run("click", {"name:/Canvas/Manager"}));
  EXPECT_EQ(message, "a button on /Canvas/Manager, got none");
  EXPECT_FALSE(Run("click", {"name:/Canvas/Nowhere"}));
  // Here the address finds nothing, and the message ends with the error text set by Resolve;
  // above, the object exists but carries no button.
  EXPECT_EQ(message, "a button at name:/Canvas/Nowhere, got nothing at name:/Canvas/Nowhere");
}

TEST_F(UiCommands, ExpectTextComparesExactly) {
  GameObject* timer = Make("Timer", canvasObject);
  timer->AddComponent<Text>()->text = "0:50";
  Button* b = MakeButton("Next", 100, 100, "UiProbe.Paused");
  Make("Caption", &b->gameObject())->AddComponent<Text>()->text = "Next level";
  Live(canvasObject);
  EXPECT_TRUE(Run("expect text", {"name:/Canvas/Timer", "0:50"})) << message;
  // "0:5" is the beginning of "0:50", so a comparison by prefix or by part would wrongly pass.
  EXPECT_FALSE(Run("expect text", {"name:/Canvas/Timer", "0:5"}));
  EXPECT_EQ(message, "text \"0:5\" on /Canvas/Timer, got \"0:50\"");
  EXPECT_TRUE(Run("expect text", {"name:/Canvas/Next", "Next level"})) << "a button's caption is its child's text";
  // An empty expected text does not match an object that has no text at all.
  EXPECT_FALSE(Run("expect text", {"name:/Canvas/Manager", ""}));
  EXPECT_EQ(message, "a text element on /Canvas/Manager, got none");
}

TEST_F(UiCommands, KeyCommandPressesAndReleases) {
  EXPECT_TRUE(Run("key", {"down", "shift"})) << message;
  // The command only queues the change as far as this test goes: GetKeyDown is asked after the
  // next frame.
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(Run("key", {"up", "shift"})) << message;
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(Run("key", {"down", "hyperspace"}));
  EXPECT_EQ(message, "a key name (\"w\", \"shift\", \"mouse1\" ...), got \"hyperspace\"");
  // Only a known direction with a key name is accepted: "press" is refused, and so is "down" on
  // its own.
  EXPECT_FALSE(Run("key", {"press", "w"}));
  EXPECT_FALSE(Run("key", {"down"}));
}

TEST_F(UiCommands, AxisCommandHoldsTheValue) {
  EXPECT_TRUE(Run("axis", {"Mouse Y", "-0.5"})) << message;
  // Two frames, to show that the value is held and does not drop back after the first.
  Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
  EXPECT_FALSE(Run("axis", {"Mouse Y", "fast"}));
  EXPECT_EQ(message, "a number for axis Mouse Y, got \"fast\"");
  // "1x" starts with a number, but the whole argument has to be one.
  EXPECT_FALSE(Run("axis", {"Mouse Y", "1x"}));
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f) << "a refused value changes nothing";
}

}  // namespace
