// Doors, keys and the door registry of the house.
#include <gtest/gtest.h>

#include "HouseFixture.h"
#include "house/Keys.h"

namespace {

// Stands a player or a cup in a door's trigger, or on its key, and reads the outcome from the
// door, the sounds played, the log and the registry OmbrinsEngine::openable. A door is known by
// its model's name, which gives its type, and the type leads to a lock record. The registry is
// static and is filled when a house goes live, so locks and keys are set on the house before Live.
// Waits are counted in frames, 60 to the second.
struct ModelCase {
  const char* model;
  Doors type;
};

class DoorModels : public HouseTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(DoorModels, AreKnownByTheirModelsName) {
  DoorTrigger* d = Door(GetParam().model, {0, 0, 0});
  EXPECT_EQ(OmbrinsEngine::FindDoorType(*d), GetParam().type);
}

// The suffix is no room number: plain Door_Interior is Room1, .002 and .003 are Room2 and Room3,
// but .001 is the bathroom. Each row runs as a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorModels,
    ::testing::Values(ModelCase{"Door_Main", Doors::Main}, ModelCase{"Door_Interior", Doors::Room1},
                      ModelCase{"Door_Interior.002", Doors::Room2}, ModelCase{"Door_Interior.003", Doors::Room3},
                      ModelCase{"Door_Interior.001", Doors::Bathroom}, ModelCase{"Door_Back.001", Doors::Back},
                      ModelCase{"Door_Interior_Glass", Doors::GlassDoor1},
                      ModelCase{"Door_Interior_Glass2", Doors::GlassDoor2}, ModelCase{"GarageDoor", Doors::GarageDoor}));


}  // namespace

namespace {

class DoorsTest : public HouseTest {
 protected:
  // The house with its registry, a floor and the mother outside the door at x = 0.
  void Build(bool mainLocked = false) {
    // The lock flag has to be set before Live, which copies the house's lock states into the
    // registry; set later, it would leave the record unlocked.
    MakeHouse()->mainDoorLocked = mainLocked;
    Live(&house->gameObject());
    Floor();
    mother = Mother({-4, 0, 0});
  }
  // The doors stand at height 1, so taking 1 off puts her feet on the floor: a door at (0, 1, 0)
  // gets her at (0, 0, 0). The steps let the trigger notice her.
  void Enter(DoorTrigger* d) {
    mother->transform().SetPosition(d->transform().position() - Vector3(0, 1, 0));
    Steps(2);
  }
  // Returns as soon as the trigger has seen her go; the delayed close is still pending, and the
  // test runs the frames for it.
  void Leave() {
    mother->transform().SetPosition({-4, 0, 0});
    Steps(2);
  }
  // Which creak plays is random, so only the sum of the three tells how often a door sounded.
  int Creaks() { return Played("creak1") + Played("creak2") + Played("creak3"); }
  GameObject* mother = nullptr;
};

// Two different failures: a model name with no type, and a known type whose record is gone from
// the registry. The message tells them apart.
TEST_F(DoorsTest, AnUnknownModelOrAMissingRecordFailsTheLockTest) {
  Build();
  DoorTrigger* shed = Door("Door_Shed", {0, 1, 0});
  try {
    OmbrinsEngine::IsItUnlocked(*shed);
    // Reached only when the call above did not throw.
    ADD_FAILURE() << "an unknown door model must not pass";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unknown return type, mesh filter name provided in OmbrinsEngine doesn't match");
  }
  DoorTrigger* main = Door("Door_Main", {5, 1, 0});
  // Main is still a known type after this, so the lookup by name succeeds and the search for its
  // record is what fails.
  OmbrinsEngine::openable.clear();
  try {
    OmbrinsEngine::IsItUnlocked(*main);
    ADD_FAILURE() << "a door type without a record must not pass";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Not implemented");
  }
  // In play the failure is one error line and the door stays shut.
  Enter(shed);
  EXPECT_FALSE(Open(shed));
  EXPECT_EQ(Creaks(), 0);
}

TEST_F(DoorsTest, EachHouseRefillsTheRegistryWithItsNineDoorTypes) {
  Build(true);
  ASSERT_EQ(OmbrinsEngine::openable.size(), 9u);
  // doorState is true while the door is locked, not while it is open.
  EXPECT_TRUE(OmbrinsEngine::openable[0].doorState) << "Main, locked";
  GameObject* second = Make("Second House");
  second->AddComponent<OmbrinsHouse>();
  Live(second);
  // Still nine, not eighteen: the second house replaces the records of the first instead of adding
  // to them.
  ASSERT_EQ(OmbrinsEngine::openable.size(), 9u);
  EXPECT_FALSE(OmbrinsEngine::openable[0].doorState) << "the new house's own lock states";
  const Doors order[] = {Doors::Main, Doors::Room1, Doors::Room2, Doors::Room3, Doors::Bathroom,
                         Doors::GlassDoor1, Doors::GlassDoor2, Doors::Back, Doors::GarageDoor};
  // The order matters beyond this test: others read Main at index 0 and the glass doors at 5 and
  // 6.
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(OmbrinsEngine::openable[i].doorType, order[i]) << i;
}

TEST_F(DoorsTest, OpensForThePlayerWithASoundAndClosesSilently10SecondsAfterSheLeft) {
  Build();
  DoorTrigger* d = Door("Door_Interior", {0, 1, 0});
  Enter(d);
  EXPECT_TRUE(Open(d));
  EXPECT_EQ(Creaks(), 1) << "one random opening sound";
  Leave();
  // Checked on both sides of the 10 s limit: 540 frames is 9 s, and the 120 after them make 11 s.
  Frames(9 * 60);
  EXPECT_TRUE(Open(d)) << "still open after 9 s";
  Frames(2 * 60);
  EXPECT_FALSE(Open(d));
  EXPECT_EQ(Creaks(), 1) << "an ordinary door closes without a sound";
}

TEST_F(DoorsTest, WalkingBackInCancelsThePendingClose) {
  Build();
  DoorTrigger* d = Door("Door_Interior", {0, 1, 0});
  Enter(d);
  Leave();
  Frames(5 * 60);
  Enter(d);
  EXPECT_EQ(Creaks(), 2) << "the sound plays again";
  // 5 s and 8 s make 13 s since she first left. Had the first close survived, it would have shut
  // the door 5 s into this wait.
  Frames(8 * 60);
  EXPECT_TRUE(Open(d)) << "the first close was cancelled";
}

TEST_F(DoorsTest, AnythingEnteringCancelsTheCloseButOnlyThePlayerOpens) {
  Build();
  DoorTrigger* d = Door("Door_Interior", {0, 1, 0});
  Enter(d);
  Leave();
  Ball("Cup", {-3, 1, 0});
  // Made outside and then moved in, so the door sees something enter. That cancels the pending
  // close and starts no new one, hence still open after 12 s.
  World::Find("Cup")->transform().SetPosition(d->transform().position());
  Steps(2);
  EXPECT_EQ(Creaks(), 1) << "a cup opens nothing";
  Frames(12 * 60);
  EXPECT_TRUE(Open(d)) << "it stays open until the player comes and goes again";
}

// Build is not used here, because the key must be assigned to the house before it goes live.
TEST_F(DoorsTest, ALockedDoorDoesNothingUntilItsKeyIsTouched) {
  GameObject* key = Make("MainKey");
  // Well away from her start at x = -4, so she touches the key only when the test moves her there.
  key->transform().SetPosition({-8, 1, 0});
  auto* keyBox = key->AddComponent<BoxCollider>();
  keyBox->isTrigger = true;
  key->AddComponent<Keys>()->doorKeyType = Doors::Main;
  Live(key);
  MakeHouse()->mainDoorLocked = true;
  house->mainDoorKey = key;
  Live(&house->gameObject());
  Floor();
  mother = Mother({-4, 0, 0});
  DoorTrigger* d = Door("Door_Main", {0, 1, 0});
  Enter(d);
  Leave();
  EXPECT_FALSE(Open(d));
  EXPECT_EQ(Creaks(), 0);

  Ball("Cup", {-8, 1, 0});  // the key is not for cups
  Steps(2);
  EXPECT_FALSE(World::Find("MainKey") == nullptr);
  mother->transform().SetPosition({-8, 0, 0});
  Steps(2);
  EXPECT_TRUE(Logged("Main unlocked: True"));
  EXPECT_EQ(World::Find("MainKey"), nullptr) << "the key is gone";
  // The key works through the record: doorState turns false, and the door opens the next time she
  // enters.
  EXPECT_FALSE(OmbrinsEngine::openable[0].doorState);
  Enter(d);
  EXPECT_TRUE(Open(d));
}

// The house has one glass key field for two locked doors; the key's own doorKeyType decides which
// record is unlocked. She starts on the key, so two steps are enough to take it.
TEST_F(DoorsTest, TheGlassDoorKeyUnlocksOnlyTheDoorTypeItIsFor) {
  GameObject* key = Make("GlassKey");
  key->transform().SetPosition({-8, 1, 0});
  key->AddComponent<BoxCollider>()->isTrigger = true;
  key->AddComponent<Keys>()->doorKeyType = Doors::GlassDoor1;
  Live(key);
  MakeHouse()->glassDoor1Locked = true;
  house->glassDoor2Locked = true;
  house->glassDoorKey = key;
  Live(&house->gameObject());
  Floor();
  mother = Mother({-8, 0, 0});
  Steps(2);
  EXPECT_FALSE(OmbrinsEngine::openable[5].doorState) << "GlassDoor1 open";
  EXPECT_TRUE(OmbrinsEngine::openable[6].doorState) << "GlassDoor2 still locked";
  EXPECT_EQ(LogCount("GlassDoor1 unlocked: True"), 1);
}

// Unlike the other doors, the garage plays its roll a second time when the delayed close runs, and
// it never uses the creaks.
TEST_F(DoorsTest, TheGarageSoundsOnOpeningAndOnClosing) {
  Build();
  DoorTrigger* d = Door("GarageDoor", {0, 1, 0});
  Enter(d);
  EXPECT_EQ(Played("garageRoll"), 1);
  EXPECT_EQ(Creaks(), 0);
  Leave();
  Frames(11 * 60);
  EXPECT_FALSE(Open(d));
  EXPECT_EQ(Played("garageRoll"), 2);
}

// Covers three cases: locked with a key (Back), locked without one (Room3) and unlocked (Main),
// which must stay out of the log. The scene has no doors or interactions, which gives the first
// two lines.
TEST_F(DoorsTest, TheSelfCheckNamesLockedDoorsAndTheirKeys) {
  GameObject* key = Make("BackKey");
  key->AddComponent<BoxCollider>()->isTrigger = true;
  key->AddComponent<Keys>()->doorKeyType = Doors::Back;
  Live(key);
  MakeHouse()->backDoorLocked = true;
  house->backDoorKey = key;
  house->room3Locked = true;  // no key for it
  Live(&house->gameObject());
  Frames(1);
  EXPECT_TRUE(Logged("Interactions class not found in scene. Proceeding without interactions.."));
  EXPECT_TRUE(Logged("No doortrigger found in scene. Proceeding without door opening functionality.."));
  EXPECT_TRUE(Logged("<color=yellow>Closed door found but there's no key assigned to open it! Door: Room3Door will be "
                     "closed in game..</color>"));
  EXPECT_TRUE(Logged("<color=green>Closed door: Back Marked door to open: BackKey (GameObject) Assigned key object "
                     "in scene: BackKey</color>"));
  EXPECT_EQ(LogCount("<color=yellow>Closed door found but there's no key assigned to open it! Door: MainDoor will be "
                     "closed in game..</color>"),
            0)
      << "unlocked doors say nothing";
}

TEST_F(DoorsTest, AKeyWithoutATriggerColliderSaysSo) {
  GameObject* key = Make("SolidKey");
  // isTrigger is left unset here, and that alone brings the message on the first frame.
  key->AddComponent<BoxCollider>();
  key->AddComponent<Keys>();
  Live(key);
  Frames(1);
  EXPECT_TRUE(Logged("Pickupable item should have trigger collider!"));
}

}  // namespace
