/*
 * Checks which enter and exit reports a trigger volume gives as bodies arrive, leave, fall asleep,
 * are switched off or are destroyed. The tests build a volume, attach a listener before calling
 * Live on it, then move or change things, advance the simulation and compare the strings the
 * listener gathered. A Recorder's list is not cleared during a test, so later expectations repeat
 * the earlier entries, and a report given twice fails the comparison. Moves are followed by steps
 * or frames before anything is checked, because the reports come out of stepping.
 */
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"

namespace {

// How the body gets into the volume.
enum class Arrival { TeleportedBall, TeleportedKinematic, TeleportedMother, WalkingMother };

// One row of the parameterised suite. The name becomes the test's suffix, so it must be unique and
// made only of letters and digits.
struct ArrivalCase {
  const char* name;
  Arrival arrival;
};

// Runs the same entry and exit script for each way of arriving. Only MakeBody and MoveTo look at
// the parameter, so the expectations are shared by the four cases.
class TriggerArrival : public PhysicsTest, public ::testing::WithParamInterface<ArrivalCase> {
 protected:
  // The body starts at x = 6, well clear of the volume, which spans x from -1 to 1. Each case
  // yields an object called "Body", because the reports carry the name and the expected strings
  // are the same for all.
  GameObject* MakeBody() {
    switch (GetParam().arrival) {
      case Arrival::TeleportedBall: return Ball("Body", {6, 1, 0});
      case Arrival::TeleportedKinematic: return Ball("Body", {6, 1, 0}, 0.25f, false, true);
      case Arrival::TeleportedMother:
      case Arrival::WalkingMother: {
        GameObject* m = Mother({6, 0, 0});
        m->name = "Body";
        return m;
      }
    }
    // Reached only by an Arrival value without a case above; a new one needs its own case or the
    // test works on a null body.
    return nullptr;
  }
  // Brings the body to x (keeping it level) the way this case does.
  void MoveTo(GameObject* body, float x) {
    // The jump keeps the body's own height and sets z to 0, so no position between start and goal
    // is ever visited.
    if (GetParam().arrival != Arrival::WalkingMother) {
      body->transform().SetPosition({x, body->transform().position().y, 0});
      return;
    }
    auto* cb = body->GetComponent<CharacterBody>();
    // At 0.1 a move the 6 units take about 60 moves, so 200 leaves ample room. The limit also ends
    // the loop if the walker is held up; the event checks then fail instead of the test hanging.
    for (int i = 0; i < 200 && std::abs(body->transform().position().x - x) > 0.01f; ++i) {
      // Clamping shortens the last move: with 0.04 left, dx is 0.04 rather than 0.1, so the walker
      // does not swing back and forth around x.
      float dx = std::clamp(x - body->transform().position().x, -0.1f, 0.1f);
      // The small downward part holds the walker against the floor that the test builds first.
      cb->Move({dx, -0.05f, 0});
      Frames(1);
    }
  }
};

TEST_P(TriggerArrival, EntryAndExitAreReportedOnceOnBothSides) {
  Floor();
  GameObject* zone = MakeBox("Zone", {0, 1, 0}, {2, 2, 2}, true);
  Recorder* zoneEars = Listen(zone);
  Live(zone);
  GameObject* body = MakeBody();
  Recorder* bodyEars = Listen(body);
  Steps(5);
  EXPECT_TRUE(zoneEars->events.empty()) << "nothing is inside yet";

  MoveTo(body, 0);
  // Several steps pass with the body at rest inside, so a report repeated on each step would show
  // up as extra entries.
  Steps(10);
  EXPECT_EQ(zoneEars->events, std::vector<std::string>{"enter Body"});
  EXPECT_EQ(bodyEars->events, std::vector<std::string>{"enter Zone"});

  MoveTo(body, 6);
  Steps(10);
  EXPECT_EQ(zoneEars->events, (std::vector<std::string>{"enter Body", "exit Body"}));
  EXPECT_EQ(bodyEars->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerArrival,
                         ::testing::Values(ArrivalCase{"TeleportedBall", Arrival::TeleportedBall},
                                           ArrivalCase{"TeleportedKinematic", Arrival::TeleportedKinematic},
                                           ArrivalCase{"TeleportedMother", Arrival::TeleportedMother},
                                           ArrivalCase{"WalkingMother", Arrival::WalkingMother}),
                         [](const auto& info) { return std::string(info.param.name); });

using TriggerTest = PhysicsTest;

// Uses Frames for the frozen part, since it is the frame's scaled time that must produce no steps.
// The unchanged step count shows that the silence comes from a stopped simulation and not from a
// missed overlap.
TEST_F(TriggerTest, NothingIsReportedWhileGameTimeIsFrozen) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  GameObject* ball = Ball("Ball", {5, 0, 0});
  Steps(3);
  long long steps = PhysicsWorld::Instance().stepCount();

  Time::timeScale = 0;
  ball->transform().SetPosition({0, 0, 0});
  Frames(60);
  EXPECT_EQ(PhysicsWorld::Instance().stepCount(), steps);
  EXPECT_TRUE(ears->events.empty());

  Time::timeScale = 1;
  // The ball was put inside during the freeze and is not moved again, so the first steps after it
  // must still find that overlap.
  Frames(5);
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Ball"});
}

// The ball spans x from 0.3 to 0.7 while the faces are at -2 and 2. Nothing ever crosses a face,
// so the overlap must be found from the solid volume.
TEST_F(TriggerTest, ABodyThatStartsInsideIsReportedOnce) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  Ball("Ball", {0.5f, 0, 0}, 0.2f);  // wholly inside, touching no face
  Steps(20);
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Ball"});
}

TEST_F(TriggerTest, ScenerySittingInAVolumeIsNotReported) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  // The table lies wholly inside the volume, as a ball would, but this test gives it no Rigidbody.
  Box("Table", {0, 0, 0}, {1, 1, 1});
  Steps(5);
  EXPECT_TRUE(ears->events.empty());
}

// The volume covers heights 2.5 to 3.5, between the ball's start at 6 and the floor, so the ball
// passes right through without ever resting in it.
TEST_F(TriggerTest, ABodyThatFallsThroughAVolumeEntersAndLeaves) {
  Floor();
  GameObject* zone = MakeBox("Zone", {0, 3, 0}, {2, 1, 2}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  Ball("Ball", {0, 6, 0}, 0.2f, true);
  Steps(150);
  EXPECT_EQ(ears->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

// A sleeping body no longer moves, and that must not read as having left. The crate settles with
// its centre near 0.25, inside a volume that covers heights 0 to 1.
TEST_F(TriggerTest, ABodyFallingAsleepInsideStaysInsideUntilTheVolumeMoves) {
  Floor();
  GameObject* zone = MakeBox("Zone", {0, 0.5f, 0}, {2, 1, 2}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  GameObject* crate = MakeBox("Crate", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
  crate->AddComponent<Rigidbody>();
  Live(crate);
  Steps(400);  // long past the time a resting body goes to sleep
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Crate"});

  // Only the volume moves here. The exit must be found from its side, since the crate is asleep
  // and has changed nothing.
  zone->transform().SetPosition({5, 0.5f, 0});
  Steps(3);
  EXPECT_EQ(ears->events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
  zone->transform().SetPosition({0, 0.5f, 0});
  Steps(3);
  EXPECT_EQ(ears->Count("enter Crate"), 2);
}

// Covers two ways of switching off: the collider alone for A, the whole object for B. Counts are
// used instead of the full list, so the order in which A and B are reported does not matter.
TEST_F(TriggerTest, DisablingOrDeactivatingReportsTheExit) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  GameObject* a = Ball("A", {0, 0, 0});
  GameObject* b = Ball("B", {0.5f, 0, 0});
  Steps(3);
  ASSERT_EQ(ears->Count("enter A") + ears->Count("enter B"), 2);

  a->GetComponent<SphereCollider>()->SetEnabled(false);
  b->SetActive(false);
  Steps(3);
  EXPECT_EQ(ears->Count("exit A"), 1);
  EXPECT_EQ(ears->Count("exit B"), 1);

  a->GetComponent<SphereCollider>()->SetEnabled(true);
  Steps(3);
  EXPECT_EQ(ears->Count("enter A"), 2) << "coming back inside is a new entry";
}

// Both listeners sit on the same volume, so the enabled one proves that the entry took place and
// was delivered while the other stayed silent.
TEST_F(TriggerTest, OnlyEnabledBehavioursHear) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Recorder* on = Listen(zone);
  Recorder* off = Listen(zone);
  off->SetEnabled(false);
  Live(zone);
  Ball("Ball", {0, 0, 0});
  Steps(3);
  EXPECT_EQ(on->events.size(), 1u);
  EXPECT_TRUE(off->events.empty());
}

// Destroys things as it hears of them, in the middle of the reports.
class Wrecker : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override {
    // The collider passed in belongs to the object destroyed here, so nothing after this line may
    // use it; the count below touches only the Wrecker's own field.
    World::DestroyImmediate(&other.gameObject());
    ++heard;
  }
  int heard = 0;
};

TEST_F(TriggerTest, DestroyedObjectsDoNotUpsetTheNextSteps) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  Recorder* ears = Listen(zone);
  Live(zone);
  GameObject* later = Ball("Later", {0, 0, 0});
  GameObject* now = Ball("Now", {1, 0, 0});
  GameObject* stays = Ball("Stays", {-1, 0, 0});
  Recorder* staysEars = Listen(stays);
  Steps(3);
  // The balls at x = -1, 0 and 1 all lie within -2 to 2, giving three entries. The later checks
  // for "still 3" rest on this number.
  ASSERT_EQ(ears->events.size(), 3u);

  // One ball goes through Destroy and the other through DestroyImmediate, so both ways of removal
  // come before the next steps.
  World::Destroy(later);
  World::DestroyImmediate(now);
  Steps(5);
  // A destroyed collider has nothing left to report; the one left is still inside.
  EXPECT_EQ(ears->events.size(), 3u);
  EXPECT_EQ(ears->Count("exit Stays"), 0);

  // A trigger whose behaviour destroys what enters, and the trigger itself going.
  GameObject* pit = MakeBox("Pit", {10, 0, 0}, {2, 2, 2}, true);
  auto* wrecker = pit->AddComponent<Wrecker>();
  Live(pit);
  Ball("Victim1", {10, 0, 0});
  Ball("Victim2", {10.5f, 0, 0});
  Steps(3);
  // Both victims enter together, so the first is destroyed while the second's report may still be
  // due. A count of 2 means neither report was lost or repeated.
  EXPECT_EQ(wrecker->heard, 2);
  World::Destroy(zone);
  Steps(3);
  EXPECT_EQ(staysEars->events, std::vector<std::string>{"enter Zone"}) << "a destroyed trigger reports nothing more";
  RaycastHit hit;
  // The zone's near face was at x = -2, in front of Stays at -1. A ray coming from x = -20 would
  // therefore meet the zone first if it were still in the world.
  ASSERT_TRUE(Physics::Raycast(Ray{{-20, 0, 0}, {1, 0, 0}}, hit, 100, true));
  EXPECT_EQ(hit.gameObject->name, "Stays") << "the destroyed zone is gone from the world";
  EXPECT_EQ(Runtime::Get().stepErrors(), 0);
}

TEST_F(TriggerTest, AColliderDisabledInTheSceneFileTakesNoPart) {
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Recorder* ears = Listen(zone);
  auto* box = zone->GetComponent<BoxCollider>();
  // Sets the flag through the field's descriptor, by name and from JSON, instead of calling
  // SetEnabled. It is done before Live, so the collider is already disabled when the volume comes
  // into play.
  const FieldDesc* f = box->classDesc()->FindField("enabled");
  ASSERT_NE(f, nullptr);
  // The setter takes a resolver for fields that refer to objects or assets. A boolean has no such
  // reference, so both lookups can return null.
  struct NoRefs : FieldResolver {
    GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    Asset* ResolveAsset(std::type_index, const std::string&, const nlohmann::json&) override { return nullptr; }
  } resolver;
  f->set(box, false, resolver);
  Live(zone);
  Ball("Ball", {0, 0, 0});
  Steps(3);
  EXPECT_TRUE(ears->events.empty());
  EXPECT_EQ(f->get(box), false);
  // The field is a boolean, so the number 3 is refused with an exception and not converted to
  // true.
  EXPECT_THROW(f->set(box, 3, resolver), FieldValueError);
}

}  // namespace

// Entering needs a real overlap; once inside, a body counts as inside until it
// is a millimetre clear, so one resting on the boundary does not flicker in
// and out with the rounding of each step.
TEST_F(TriggerTest, ExitWaitsForAMillimetreOfClearanceAndEntryForAnOverlap) {
  GameObject* zone = MakeBox("Zone", {0, 1, 0}, {2, 2, 2}, true);  // x from -1 to 1
  Recorder* ears = Listen(zone);
  Live(zone);
  GameObject* ball = Ball("Ball", {-3, 1, 0}, 0.25f, false, true);
  struct Move {
    float gap;  // from the ball's surface to the volume's face; negative inside
    std::vector<std::string> events;
  };
  // The rows are one continuous path and their order matters. A gap of 0.0005 appears three times
  // and gives a different result depending on whether the ball was inside just before.
  const Move moves[] = {
      {0.0005f, {}},               // half a millimetre short: not in yet
      {-0.05f, {"enter Ball"}},    // overlapping
      {0.0005f, {"enter Ball"}},   // half a millimetre out again: still inside
      {0.002f, {"enter Ball", "exit Ball"}},
      {0.0005f, {"enter Ball", "exit Ball"}},  // near but not touching: stays out
  };
  for (const Move& m : moves) {
    // Places the centre from the gap, with the face at -1 and a radius of 0.25. A gap of -0.05
    // gives x = -1.2, so the surface reaches -0.95 and overlaps by 0.05; a gap of 0.002 gives
    // -1.252.
    ball->transform().SetPosition({-1.0f - 0.25f - m.gap, 1, 0});
    Steps(2);
    EXPECT_EQ(ears->events, m.events) << "gap " << m.gap;
  }
}
