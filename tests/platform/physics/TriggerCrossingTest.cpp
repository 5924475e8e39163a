// Entry and exit come in the physics step in which the overlap starts and
// stops, whatever the body's speed and however it turns round near a volume.
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"

namespace {

// Where the body was when each report came.
class CrossingEars : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { enters.push_back(other.transform().position().x); }
  void OnTriggerExit(Collider& other) override { exits.push_back(other.transform().position().x); }
  std::vector<float> enters, exits;
};

enum class Mover { Mother, KinematicBall, DynamicBall };

// Moves the body along x at `speed`, through the waypoints in turn.
class Pacer : public Behaviour {
 public:
  Mover mover = Mover::KinematicBall;
  float speed = 1;
  std::vector<float> waypoints;
  size_t next = 0;

  bool done() const { return next >= waypoints.size(); }
  void FixedUpdate() override {
    if (done()) {
      if (mover == Mover::DynamicBall) GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
      return;
    }
    float x = transform().position().x;
    float dx = waypoints[next] - x;
    float step = speed * Time::fixedDeltaTime;
    if (std::abs(dx) <= step) {
      ++next;
    } else {
      dx = dx > 0 ? step : -step;
    }
    switch (mover) {
      case Mover::Mother: GetComponent<CharacterBody>()->Move({dx, 0, 0}); break;
      case Mover::KinematicBall: transform().SetPosition(transform().position() + Vector3(dx, 0, 0)); break;
      case Mover::DynamicBall:
        // Keeps the speed the step's move needs; the world moves it.
        GetComponent<Rigidbody>()->SetVelocity({dx / Time::fixedDeltaTime, 0, 0});
        break;
    }
  }
};

struct CrossingCase {
  const char* name;
  Mover mover;
  float speed;  // metres a second
};

class TriggerCrossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {
 protected:
  static constexpr float kHalf = 1.0f;  // the volume spans x = -1 ... 1
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject* zone = MakeBox("Zone", {0, 1, 0}, {2 * kHalf, 2, 2}, true);
    ears = zone->AddComponent<CrossingEars>();
    Live(zone);
  }
  // The body's half width along x, and the body, at x = -4.
  float reach = 0;
  Pacer* MakeBody() {
    GameObject* g = nullptr;
    if (GetParam().mover == Mover::Mother) {
      g = Mother({-4, 0.1f, 0});
      reach = 0.3f;
    } else {
      g = Ball("Body", {-4, 1, 0}, 0.25f, false, GetParam().mover == Mover::KinematicBall);
      reach = 0.25f;
    }
    auto* pacer = g->AddComponent<Pacer>();
    pacer->mover = GetParam().mover;
    pacer->speed = GetParam().speed;
    return pacer;
  }
  void RunUntilDone(Pacer* p) {
    for (int i = 0; i < 20000 && !p->done(); ++i) Steps(1);
    Steps(2);
  }
  float StepTravel() const { return GetParam().speed * Time::fixedDeltaTime; }
  CrossingEars* ears = nullptr;
};

TEST_P(TriggerCrossing, EachCrossingIsReportedOnceWithinOneStep) {
  Pacer* p = MakeBody();
  p->waypoints = {4, -4};  // through and back
  RunUntilDone(p);
  ASSERT_EQ(ears->enters.size(), 2u);
  ASSERT_EQ(ears->exits.size(), 2u);
  const float slack = StepTravel() + 0.002f;
  // Going right: in at the left face, out at the right one.
  EXPECT_GE(ears->enters[0], -kHalf - reach - 0.002f);
  EXPECT_LE(ears->enters[0], -kHalf - reach + slack);
  EXPECT_GE(ears->exits[0], kHalf + reach - 0.002f);
  EXPECT_LE(ears->exits[0], kHalf + reach + slack);
  // Coming back: in at the right face, out at the left one.
  EXPECT_LE(ears->enters[1], kHalf + reach + 0.002f);
  EXPECT_GE(ears->enters[1], kHalf + reach - slack);
  EXPECT_LE(ears->exits[1], -kHalf - reach + 0.002f);
  EXPECT_GE(ears->exits[1], -kHalf - reach - slack);
}

TEST_P(TriggerCrossing, TurningRoundJustInsideOrJustOutside) {
  Pacer* p = MakeBody();
  const float near = -kHalf - reach, far = kHalf + reach;  // where overlap starts and stops
  p->waypoints = {near - 0.03f, -3,  // 3 cm short of the volume and back: nothing
                  near + 0.03f, -3,  // 3 cm in and back: in, out
                  far + 0.05f,       // through, 5 cm past the far side: in, out
                  0, -4};            // straight back in, and out to the left: in, out
  RunUntilDone(p);
  EXPECT_EQ(ears->enters.size(), 3u);
  EXPECT_EQ(ears->exits.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerCrossing,
                         ::testing::Values(CrossingCase{"MotherStrolling", Mover::Mother, 0.5f},
                                           CrossingCase{"MotherRunning", Mover::Mother, 4.0f},
                                           CrossingCase{"KinematicSlow", Mover::KinematicBall, 0.2f},
                                           CrossingCase{"KinematicFast", Mover::KinematicBall, 8.0f},
                                           CrossingCase{"DynamicBall", Mover::DynamicBall, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways of leaving a volume without walking out of it.
enum class Leave { TeleportedOut, ColliderDisabled, ObjectDeactivated, VolumeDisabled, BodyDestroyed };
struct LeaveCase {
  const char* name;
  Leave how;
  bool exitReported;
};

class TriggerLeaving : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaving, TheExitComesAtTheNextStepOrNeverForWhatIsGone) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  GameObject* ball = Ball("Ball", {0, 0, 0});
  Steps(3);
  ASSERT_EQ(ears->events, std::vector<std::string>{"enter Ball"});

  switch (GetParam().how) {
    case Leave::TeleportedOut: ball->transform().SetPosition({30, 0, 0}); break;
    case Leave::ColliderDisabled: ball->GetComponent<SphereCollider>()->SetEnabled(false); break;
    case Leave::ObjectDeactivated: ball->SetActive(false); break;
    case Leave::VolumeDisabled: zone->GetComponent<BoxCollider>()->SetEnabled(false); break;
    case Leave::BodyDestroyed: World::Destroy(ball); break;
  }
  Frames(1);  // a destroy is carried out at the end of the frame
  Steps(1);
  std::vector<std::string> expected{"enter Ball"};
  if (GetParam().exitReported) expected.push_back("exit Ball");
  EXPECT_EQ(ears->events, expected);
  Steps(5);
  EXPECT_EQ(ears->events, expected) << "nothing more afterwards";
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaving,
                         ::testing::Values(LeaveCase{"TeleportedOut", Leave::TeleportedOut, true},
                                           LeaveCase{"ColliderDisabled", Leave::ColliderDisabled, true},
                                           LeaveCase{"ObjectDeactivated", Leave::ObjectDeactivated, true},
                                           LeaveCase{"VolumeDisabled", Leave::VolumeDisabled, true},
                                           LeaveCase{"BodyDestroyed", Leave::BodyDestroyed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FrozenTimeHoldsBackAnExitUntilTimeRunsAgain) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  GameObject* ball = Ball("Ball", {0, 0, 0});
  Steps(3);
  Time::timeScale = 0;
  ball->transform().SetPosition({30, 0, 0});
  Frames(60);
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Ball"});
  Time::timeScale = 1;
  Steps(1);
  EXPECT_EQ(ears->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

}  // namespace

namespace {

TEST_F(PhysicsTest, AVolumeMovedOntoASleepingBodyEntersItEvenAfterARayBetweenSteps) {
  Floor();
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  Live(crate);
  GameObject* zone = MakeBox("Zone", {10, 0.5f, 0}, {2, 2, 2}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  zone->transform().SetPosition({0, 0.5f, 0});
  RaycastHit hit;
  Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, hit);  // the world catches up before the step
  Steps(1);
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Crate"});
}

}  // namespace
