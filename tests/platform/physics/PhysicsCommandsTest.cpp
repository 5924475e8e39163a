// The scenario commands `enter` and `leave`, driven as the scenario runner
// drives them.
#include <cmath>
#include <memory>

#include "PhysicsFixture.h"
#include "app/scenario/Addresses.h"
#include "app/scenario/ScenarioCommands.h"

namespace {

// Lets the commands run the runtime in frames of 1/60 s. The count in framesRun covers RunUntil
// alone, so a test can tell how long a command waited.
class Context : public ScenarioContext {
 public:
  explicit Context(MemorySink& sink) : sink_(sink) {}
  GameObject* Resolve(const std::string& address, std::string& error) override {
    return ResolveAddress(address, error);
  }
  void RunFrames(int count) override {
    for (int i = 0; i < count; ++i) Runtime::Get().Frame(1.0f / 60);
  }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) override {
    // Part of a frame is rounded up, and 1 s gives 60 frames. With a limit of zero the loop is
    // skipped and the condition is asked once, at the end.
    int frames = static_cast<int>(std::ceil(maxSeconds * 60));
    for (int i = 0; i < frames; ++i) {
      Runtime::Get().Frame(1.0f / 60);
      ++framesRun;
      if (done()) return true;
    }
    return done();
  }
  MemorySink& log() override { return sink_; }
  int framesRun = 0;

 private:
  // Not owned: the sink has to outlive this context.
  MemorySink& sink_;
};

class PhysicsCommandsTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    context = std::make_unique<Context>(*log);
    Floor();
    // The volume spans x 4.5 to 5.5, y 0 to 0.2 and z 2.5 to 3.5. The mother starts at the origin,
    // well outside it, so no entry is recorded before a command runs.
    GameObject* point = MakeBox("Point", {5, 0.1f, 3}, {1, 0.2f, 1}, true);
    point->tag = "Point";
    ears = Listen(point);
    Live(point);
    mother = Mother({0, 0, 0});
  }
  // An unregistered command fails the test here, while a command that merely refuses returns false
  // and leaves its reason in message. Clearing message first keeps an earlier reason from
  // satisfying a later check.
  bool Run(const std::string& command, std::vector<std::string> args) {
    const ScenarioCommand* h = ScenarioCommands::Find(command);
    if (!h) {
      ADD_FAILURE() << command << " is not registered";
      return false;
    }
    message.clear();
    return (*h)(*context, args, message);
  }
  std::unique_ptr<Context> context;
  std::string message;
  Recorder* ears = nullptr;
  GameObject* mother = nullptr;
};

TEST_F(PhysicsCommandsTest, EnterMovesThePlayerInAndTheEntryIsReportedWhenItEnds) {
  ASSERT_TRUE(Run("enter", {"tag:Point"})) << message;
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Mother"});
  Vector3 centre = mother->transform().position() + Vector3(0, 0.9f, 0);
  EXPECT_NEAR(centre.x, 5, 1e-3f);
  EXPECT_NEAR(centre.z, 3, 1e-3f);

  ASSERT_TRUE(Run("leave", {"tag:Point"})) << message;
  EXPECT_EQ(ears->events, (std::vector<std::string>{"enter Mother", "exit Mother"}));
  EXPECT_NEAR(mother->transform().position().x, 0, 1e-3f) << "back where she was";
  Frames(30);
  EXPECT_EQ(ears->events.size(), 2u);
}

TEST_F(PhysicsCommandsTest, EnterByAnotherBody) {
  Ball("Boy", {-3, 0.5f, 0});
  ASSERT_TRUE(Run("enter", {"tag:Point", "by", "name:/Boy"})) << message;
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Boy"});
  ASSERT_TRUE(Run("leave", {"tag:Point", "by", "name:/Boy"})) << message;
  EXPECT_EQ(ears->Count("exit Boy"), 1);
}

TEST_F(PhysicsCommandsTest, LeaveWithoutEnterStepsJustOutside) {
  // Her feet are 0.8 below the floor's top, which puts her middle at y = 0.1, the middle of the
  // volume. She got there without the command, so no earlier `enter` has moved her from anywhere.
  mother->transform().SetPosition({5, -0.8f, 3});
  Frames(3);
  ASSERT_EQ(ears->events, std::vector<std::string>{"enter Mother"});
  ASSERT_TRUE(Run("leave", {"tag:Point"})) << message;
  EXPECT_EQ(ears->Count("exit Mother"), 1);
  Vector3 p = mother->transform().position();
  // Going back to the origin would leave her about 5.8 away and fail this.
  EXPECT_LT(std::hypot(p.x - 5, p.z - 3), 1.5f) << "just outside, not far away";
}

TEST_F(PhysicsCommandsTest, FailsClearlyAfterASecondWhileGameTimeIsFrozen) {
  // Frames still run at time scale 0 but physics steps do not, so the entry cannot be reported and
  // the command waits out its whole second, 60 frames. She has been moved all the same, which is
  // why the entry turns up below once time runs.
  Time::timeScale = 0;
  EXPECT_FALSE(Run("enter", {"tag:Point"}));
  EXPECT_NE(message.find("game time is frozen"), std::string::npos) << message;
  EXPECT_EQ(context->framesRun, 60);
  EXPECT_TRUE(ears->events.empty());
  Time::timeScale = 1;
  Frames(3);
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Mother"}) << "reported once time runs again";
}

TEST_F(PhysicsCommandsTest, NamesWhatIsMissing) {
  EXPECT_FALSE(Run("enter", {"tag:Nothing"}));
  EXPECT_NE(message.find("tag:Nothing"), std::string::npos) << message;
  // The floor is found, but its collider is solid, so this fails for a different reason than the
  // address above.
  EXPECT_FALSE(Run("enter", {"name:/Floor"}));
  EXPECT_NE(message.find("trigger volume"), std::string::npos) << message;
  EXPECT_FALSE(Run("leave", {"tag:Point", "by", "name:/Nobody"}));
  EXPECT_NE(message.find("name:/Nobody"), std::string::npos) << message;
}

}  // namespace
