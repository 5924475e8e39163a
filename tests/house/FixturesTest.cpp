// Windows and the garage door posed by their opening, light switches, drop
// sounds and breakable china.
#include <gtest/gtest.h>

#include "HouseFixture.h"
#include "house/ControlHouse.h"
#include "house/Destructible.h"
#include "house/Lightswitch.h"
#include "house/Pickupable.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/content/Prefab.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ReflectionProbe.h"

namespace {

// Sets up small scenes in code, runs them for a number of frames and checks poses, materials,
// sounds and which objects are left. Components do their setup once they are live and frames run,
// so the fixtures assign fields before Live and mostly run a frame before the test acts. Sounds,
// materials and prefabs are looked up by name, and some helpers reuse an asset that is already
// stored.
class FixturesTest : public HouseTest {};

TEST_F(FixturesTest, AWindowShowsThePoseOfItsOpeningFraction) {
  auto clip = std::make_unique<AnimationClip>();
  clip->name = "Bedroom2WindowUp";
  clip->length = 2;
  ClipCurve sash;
  sash.path = "Sash";
  // Keys at 0 s and 2 s over a clip of 2 s, so an opening of 0.5 samples the clip at 1 s and the
  // sash stands at 0.5; an opening of 1 gives the last key.
  sash.position = {{0, {0, 0, 0}}, {2, {0, 1, 0}}};  // slides up a metre
  clip->curves.push_back(sash);
  AnimationClip* up = Assets::Add(std::move(clip));
  GameObject* window = Make("Bedroom2Window");
  GameObject* sashObject = Make("Sash", window);
  auto* animation = window->AddComponent<Animation>();
  animation->clips = Array<Ref<AnimationClip>>({up});
  GameObject* controller = Make("Openings");
  auto* openings = controller->AddComponent<ControlHouse>();
  openings->Bedroom2Window = 0.5f;
  Live(window);
  Live(controller);
  Frames(1);
  EXPECT_EQ(openings->Bedroom2WindowObj.get(), window) << "found by its clip";
  // The search flag is down once the window has been found.
  EXPECT_FALSE(openings->Bedroom2WindowScan);
  EXPECT_EQ(openings->Bedroom3WindowObj.get(), nullptr) << "no such clip: nothing kept";
  EXPECT_NEAR(sashObject->transform().localPosition().y, 0.5f, 1e-4f) << "the middle pose";
  // A change in play is picked up on the next frame, with no call to the controller.
  openings->Bedroom2Window = 1;
  Frames(1);
  EXPECT_NEAR(sashObject->transform().localPosition().y, 1.0f, 1e-4f);
}

class LightswitchTest : public HouseTest {
 protected:
  // A switch with its lamp, light and probe; with `start` its start step has run.
  Lightswitch* Switch(bool complete = true, bool start = true) {
    plain = Mat("shade");
    glow = Mat("shadeGlow");
    GameObject* lamp = Make("Lamp");
    GameObject* bulb = Make("Bulb", lamp);
    light = bulb->AddComponent<Light>();
    // Off to begin with, so that the first press is the one that switches on.
    light->enabled = false;
    renderer = lamp->AddComponent<MeshRenderer>();
    // Both slots start with the same material, which shows that a press changes slot 1 and leaves
    // slot 0 alone.
    renderer->materials = Array<Ref<Material>>({plain, plain});
    GameObject* room = Make("Room");
    probe = room->AddComponent<ReflectionProbe>();
    GameObject* wall = Make("Switch");
    wall->AddComponent<BoxCollider>();
    auto* s = wall->AddComponent<Lightswitch>();
    s->lightOn = Sound("clickOn");
    s->lightOff = Sound("clickOff");
    s->probe = probe;
    if (complete) s->lamp = lamp;
    s->lampsMat = plain;
    s->lampsEmissionMat = glow;
    for (GameObject* g : {lamp, room, wall}) Live(g);
    if (start) Frames(1);
    return s;
  }
  static Material* Mat(const std::string& name) {
    // Looked up first, so a second test gets the stored material instead of adding another of the
    // same name.
    if (auto* m = Assets::Find<Material>(name)) return m;
    auto m = std::make_unique<Material>();
    m->name = name;
    return Assets::Add(std::move(m));
  }
  Material* plain = nullptr;
  Material* glow = nullptr;
  Light* light = nullptr;
  MeshRenderer* renderer = nullptr;
  ReflectionProbe* probe = nullptr;
};

TEST_F(LightswitchTest, EachPressTogglesLampGlowAndReflections) {
  Lightswitch* s = Switch();
  s->SwitchLight();
  EXPECT_EQ(Played("clickOn"), 1);
  EXPECT_TRUE(light->enabled);
  EXPECT_EQ(renderer->MaterialAt(1), glow) << "the shade glows";
  EXPECT_EQ(renderer->MaterialAt(0), plain);
  // The probe renders once for each press, off as well as on, because the room's reflections
  // change both ways: 1 here, 2 after the next.
  EXPECT_EQ(probe->renderCount(), 1);
  EXPECT_TRUE(s->itsOn);
  s->SwitchLight();
  EXPECT_EQ(Played("clickOff"), 1);
  EXPECT_FALSE(light->enabled);
  EXPECT_EQ(renderer->MaterialAt(1), plain);
  EXPECT_EQ(probe->renderCount(), 2);
  EXPECT_FALSE(s->itsOn);
}

TEST_F(LightswitchTest, AMissingAssignmentRemovesTheSwitchWithOneLine) {
  Lightswitch* s = Switch(false, false);
  // Taken before its start step: the switch removes itself there.
  const std::string line =
      "Lightswitch has missing assignments in inspector. Ignoring this lightswitch: " + std::to_string(s->instanceId());
  // The message holds the instance id, so it is built above, before these frames remove the
  // component.
  Frames(2);
  EXPECT_TRUE(Logged(line));
  // Only the component goes; the wall object is still found by name.
  EXPECT_EQ(World::Find("Switch")->GetComponent<Lightswitch>(), nullptr);
}

class DropSoundTest : public HouseTest {
 protected:
  // A cup dropped onto the floor after `seconds`, with `sounds` drop sounds in the house.
  void DropAfter(float seconds, int sounds) {
    MakeHouse();
    std::vector<Ref<AudioClip>> clips;
    for (int i = 0; i < sounds; ++i) clips.push_back(Sound("drop" + std::to_string(i)));
    // Starts from an empty list, so the house has exactly the number of sounds asked for; the pick
    // depends on that count.
    house->dropSounds = Array<Ref<AudioClip>>();
    for (auto& c : clips) house->dropSounds.items().push_back(c);
    Live(&house->gameObject());
    Floor();
    GameObject* cup = Make("Cup");
    cup->transform().SetPosition({0, 3, 0});
    cup->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* body = cup->AddComponent<Rigidbody>();
    body->isKinematic = true;
    cup->AddComponent<Pickupable>();
    Live(cup);
    Frames(static_cast<int>(seconds * 60));
    body->isKinematic = false;
    Frames(60);
  }
  int Drops(int sounds) {
    int n = 0;
    for (int i = 0; i < sounds; ++i) n += Played("drop" + std::to_string(i));
    return n;
  }
};

// With five sounds the pick comes from indexes 0 to 2. The 3 s wait is past the quiet time, and at
// least one sound is asked for, not exactly one, since a cup may hit more than once.
TEST_F(DropSoundTest, QuietForTwoSecondsThenOneOfTheFirstCountMinusTwo) {
  DropAfter(3, 5);
  EXPECT_GE(Drops(5), 1);
  EXPECT_EQ(Played("drop3") + Played("drop4"), 0) << "the last two are never used";
}

TEST_F(DropSoundTest, ACollisionInTheWarmUpIsSilent) {
  // Let go at once and watched for 60 frames, so the whole test ends after 1 s, inside the quiet
  // time.
  DropAfter(0, 5);  // lands well within the first two seconds
  EXPECT_EQ(Drops(5), 0);
}

// Two minus two leaves no range to pick from, yet index 0 still plays. With a single sound the
// count comes to -1, and the next test expects silence.
TEST_F(DropSoundTest, WithTwoSoundsTheFirstPlaysAndWithOneNothing) {
  DropAfter(3, 2);
  EXPECT_GE(Played("drop0"), 1);
  EXPECT_EQ(Played("drop1"), 0);
}

TEST_F(DropSoundTest, WithOneSoundNothingPlays) {
  DropAfter(3, 1);
  EXPECT_EQ(Played("drop0"), 0);
}

class BreakTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    // The prefab is stored once and shared by the tests; the guard keeps later set-ups from adding
    // it again.
    if (!Assets::Find<Prefab>("HouseTestBrokenPlate")) {
      auto p = std::make_unique<Prefab>();
      p->name = "HouseTestBrokenPlate";
      // The pieces have no gravity, so any speed they show after the break comes from the impulse.
      p->data = nlohmann::json::parse(R"({"name": "BrokenPlate", "children": [
        {"name": "Piece1", "position": [0.1, 0, 0], "components": [{"type": "MeshCollider", "mesh": "box"}, {"type": "Rigidbody", "useGravity": false}]},
        {"name": "Piece2", "position": [-0.1, 0, 0], "components": [{"type": "MeshCollider", "mesh": "box"}, {"type": "Rigidbody", "useGravity": false}]}]})");
      Assets::Add(std::move(p));
    }
    plate = Make("Plate");
    plate->transform().SetPosition({0, 1, 0});
    plate->AddComponent<BoxCollider>()->size = {0.3f, 0.05f, 0.3f};
    // Without gravity the plate stays at height 1, and Hit alone decides the speed of a collision.
    plate->AddComponent<Rigidbody>()->useGravity = false;
    plate->AddComponent<MeshRenderer>();
    plate->AddComponent<Pickupable>();
    breakable = plate->AddComponent<Destructible>();
    breakable->fracturedPrefab = Assets::Find<Prefab>("HouseTestBrokenPlate");
    breakable->removeShards = 5;
    breakable->breakSound = Array<Ref<AudioClip>>({Sound("smash")});
    Live(plate);
    Frames(1);
  }
  // Calls the handler directly with a made-up collision, so the speed is exact and no physics
  // contact is needed. The frame after it lets the swap finish. After a hit that breaks the plate,
  // plate and breakable must not be used again.
  void Hit(float speed) {
    Collision c;
    c.relativeVelocity = {0, -speed, 0};
    breakable->OnCollisionEnter(c);
    Frames(1);
  }
  GameObject* plate = nullptr;
  Destructible* breakable = nullptr;
};

// The limit itself does not break: 5.5 leaves the plate whole, 5.6 in the next test breaks it.
TEST_F(BreakTest, AtExactlyTheBreakingSpeedItStaysWhole) {
  Hit(5.5f);
  EXPECT_NE(World::Find("Plate"), nullptr);
  EXPECT_EQ(World::Find("BrokenPlate"), nullptr);
  EXPECT_EQ(Played("smash"), 0);
}

TEST_F(BreakTest, AboveItTheChinaIsSwappedForPiecesThatSettleAndAreCleared) {
  Hit(5.6f);
  EXPECT_EQ(World::Find("Plate"), nullptr) << "the whole plate is gone";
  GameObject* broken = World::Find("BrokenPlate");
  ASSERT_NE(broken, nullptr);
  EXPECT_NEAR(broken->transform().position().y, 1.0f, 1e-4f) << "where the plate was";
  EXPECT_EQ(Played("smash"), 1);
  GameObject* piece = World::Find("Piece1");
  ASSERT_NE(piece, nullptr);
  EXPECT_GT(glm::length(piece->GetComponent<Rigidbody>()->velocity()), 0.5f) << "the impulse sends it flying";
  // 185 frames is just over 3 s; the five extra leave room for the frame on which the bodies are
  // removed.
  Frames(3 * 60 + 5);
  EXPECT_EQ(piece->GetComponent<Rigidbody>(), nullptr) << "settled: no body after 3 s";
  EXPECT_EQ(piece->GetComponent<MeshCollider>(), nullptr);
  // With its body gone nothing should move the piece, so the position is compared exactly, without
  // a tolerance.
  const Vector3 resting = piece->transform().position();
  Frames(30);
  EXPECT_EQ(piece->transform().position(), resting);
  // With the frame in Hit this makes 1 + 185 + 30 + 120 = 336 frames, or 5.6 s, past the 5 s of
  // removeShards. The piece goes with its parent, so its pointer is not used after this.
  Frames(2 * 60);
  EXPECT_EQ(World::Find("BrokenPlate"), nullptr) << "cleared after removeShards seconds";
}

}  // namespace
