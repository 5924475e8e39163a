// The mother's footsteps: the floor under her picks the sound, her speed
// the pace, and only walking on the ground makes steps.
#include <gtest/gtest.h>

#include "HouseFixture.h"
#include "house/FloorSurface.h"
#include "house/Footsteps.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"

namespace {
// Walks its body straight on at `speed`, as the character mover does.
class Walker : public Behaviour {
 public:
  float speed = 0;
  void Update() override { GetComponent<CharacterBody>()->SimpleMove({0, 0, speed}); }
};

class FootstepsTest : public HouseTest {
 protected:
  // Two floors side by side along +Z: wood up to z = 10, tiles beyond.
  void SetUp() override {
    HouseTest::SetUp();
    Floor("Wood", 5, "wood");
    Floor("Tiles", 15, "tiles");
  }
  void Floor(const std::string& name, float z, const std::string& kind) {
    GameObject* g = MakeBox(name, {0, -0.05f, z}, {20, 0.1f, 10});
    g->AddComponent<FloorSurface>()->steps = Array<Ref<AudioClip>>({Sound(kind + "A"), Sound(kind + "B")});
    Live(g);
  }
  Footsteps* Mother(Vector3 at, float speed) {
    GameObject* g = Make("Mother");
    g->transform().SetPosition(at);
    g->AddComponent<CharacterBody>();
    g->AddComponent<AudioSource>()->playOnAwake = false;
    steps = g->AddComponent<Footsteps>();
    steps->defaultSteps = Array<Ref<AudioClip>>({Sound("plainA")});
    g->AddComponent<Walker>()->speed = speed;
    Live(g);
    return steps;
  }
  int Steps(const std::string& kind) { return Played(kind + "A") + Played(kind + "B"); }
  Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, TheFloorUnderHerSoundsAndRunningStepsQuicker) {
  struct Case {
    float speed;
    float z;  // where she starts
    const char* floor;
    int least, most;  // steps in two seconds
  };
  const Case cases[] = {
      {0.0f, 2, "wood", 0, 0},    // standing
      {1.4f, 2, "wood", 3, 4},    // walking: 2.8 m at 0.7 to 0.8 m a stride
      {3.8f, 11, "tiles", 6, 7},  // running: 7.6 m at 1.1 m a stride
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.floor) + " at " + std::to_string(c.speed) + " m/s");
    AudioSystem::Instance().MarkPlays();
    Mother({0, 0.02f, c.z}, c.speed);
    Frames(120);
    EXPECT_GE(Steps(c.floor), c.least);
    EXPECT_LE(Steps(c.floor), c.most);
    EXPECT_EQ(Steps(c.floor), steps->stepCount());
    Runtime::Get().Destroy(&steps->gameObject());
    Frames(1);
  }
}

TEST_F(FootstepsTest, WalkingOntoAnotherFloorChangesTheSound) {
  Mother({0, 0.02f, 6}, 2.0f);
  Frames(60);  // from z = 6 to 8: wood
  EXPECT_GT(Steps("wood"), 0);
  EXPECT_EQ(Steps("tiles"), 0);
  AudioSystem::Instance().MarkPlays();
  Frames(120);  // on to z = 12: tiles from z = 10
  EXPECT_GT(Steps("tiles"), 0);
  // Off the floors, where nothing says how it sounds: the plain steps.
  steps->transform().SetPosition({0, 0.02f, -20});
  GameObject* ground = MakeBox("Ground", {0, -0.05f, -20}, {20, 0.1f, 10});
  Live(ground);
  AudioSystem::Instance().MarkPlays();
  Frames(90);
  EXPECT_GT(Played("plainA"), 0);
  EXPECT_EQ(Steps("wood") + Steps("tiles"), 0);
}

TEST_F(FootstepsTest, AJumpToASpotOrFallingMakesNoStep) {
  Mother({0, 3.0f, 2}, 2.0f);  // in the air: she falls first
  Frames(10);
  EXPECT_EQ(steps->stepCount(), 0);
  Frames(90);
  const long long walked = steps->stepCount();
  EXPECT_GT(walked, 0);  // landed and walking
  // Carried far in one frame: no burst of steps for the distance.
  steps->transform().SetPosition({0, 0.02f, 18});
  Frames(1);
  EXPECT_EQ(steps->stepCount(), walked);
}
}  // namespace
