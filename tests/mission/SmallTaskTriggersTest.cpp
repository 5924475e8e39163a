// The small task triggers: the extra points a level hides at its start, the
// juice tray, the painted surface, the blinking marker and the two doors.
#include <algorithm>

#include "flow/FlowFixture.h"
#include "level/LevelScene.h"
#include "mission/CookingBar.h"
#include "mission/DestroyPickupPoints.h"
#include "mission/DoorOpen.h"
#include "mission/OpenD.h"
#include "mission/PointLighter.h"
#include "mission/TriggerScript.h"
#include "mission/painting.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Triggers are driven by calling their entry and exit steps directly, with no physics overlap
// involved. What tells one visitor from another in these tests is the tag.
class SmallTriggersTest : public LevelSceneTest {
 protected:
  // The tag doubles as part of the object's name. Each call makes a new object, so two calls with
  // the same tag give two separate visitors.
  Collider* Visitor(const std::string& tag) {
    GameObject* g = Make("Visitor" + tag);
    g->tag = tag;
    return g->AddComponent<BoxCollider>();  // not live: only handed to the entry step
  }
};

TEST_F(SmallTriggersTest, EachLevelHidesItsOwnExtraPointsWhenItStarts) {
  struct Case {
    int level;
    std::vector<int> hidden;
  };
  // Level 19 hides entries 4 and 6, and level 18 only the first. Levels 22 and 0 have an empty
  // set, so all seven entries must stay active there.
  const Case cases[] = {{19, {4, 6}}, {18, {0}}, {22, {}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Each case opens a level of its own, so the world and the saved progress of the case before
    // must be gone first.
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    DestroyPickupPoints* list = nullptr;
    // The hook is only stored here; it runs during Open, so `list` stays null until then. The
    // entries have to exist before the level starts, because hiding happens at the start. It holds
    // `c` and `list` by reference and so belongs to this round of the loop.
    beforeLive = [&] {
      list = Make("ExtraPoints", LevelObject(c.level))->AddComponent<DestroyPickupPoints>();
      for (int i = 0; i < 7; ++i) list->pickPOints.Add(Make("Extra" + std::to_string(i), LevelObject(c.level)));
    };
    Open(c.level);
    EXPECT_EQ(DestroyPickupPoints::instance.get(), list);
    for (int i = 0; i < 7; ++i) {
      // For level 19, entry 4 is found in the set and must be inactive, while entry 5 is not found
      // and must be active.
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), i) != c.hidden.end();
      EXPECT_EQ(list->pickPOints[i]->activeSelf(), !hidden) << "entry " << i;
    }
  }
}

TEST_F(SmallTriggersTest, TheTrayTurnsIntoTheJuiceTrayForTheMotherOnly) {
  GameObject* spot = Make("ServingSpot");
  auto* trigger = spot->AddComponent<TriggerScript>();
  trigger->JuiceTray = Hidden("JuiceTray", nullptr);
  trigger->Tray = Make("Tray");
  Live(spot);
  trigger->OnTriggerEnter(*Visitor("Husband1"));
  EXPECT_FALSE(trigger->JuiceTray->activeSelf());
  EXPECT_TRUE(trigger->Tray->activeSelf());
  // The second entry shows that the swap sets both trays to a fixed state. A toggle would bring
  // the plain tray back.
  for (int entry = 0; entry < 2; ++entry) {
    trigger->OnTriggerEnter(*Visitor("Player"));
    EXPECT_TRUE(trigger->JuiceTray->activeSelf());
    EXPECT_FALSE(trigger->Tray->activeSelf());
  }
}

class PaintingTest : public SmallTriggersTest {
 protected:
  // The materials are registered before Open because the hook that builds the wall uses both of
  // them.
  void SetUp() override {
    SmallTriggersTest::SetUp();
    auto bare = std::make_unique<Material>();
    bare->name = "PaintTestBare";
    // Assets::Add takes over the material; the fixture keeps just the raw pointer, which the tests
    // compare by identity.
    bareWall = Assets::Add(std::move(bare));
    auto fresh = std::make_unique<Material>();
    fresh->name = "PaintTestFresh";
    freshPaint = Assets::Add(std::move(fresh));
    beforeLive = [this] {
      GameObject* wall = Make("Wall");
      surface = wall->AddComponent<MeshRenderer>();
      // Starting disabled lets a test see that the surface's start is what turns the renderer on.
      surface->enabled = false;
      surface->material = bareWall;
      wallPaint = wall->AddComponent<painting>();
      wallPaint->materal = freshPaint;
    };
    // Saved progress equals the level being played, so completing it has to raise the value to 25.
    PlayerPrefs::SetInt("ULockLevel", 24);
    Open(24);
    Play();
  }
  Material* bareWall = nullptr;
  Material* freshPaint = nullptr;
  MeshRenderer* surface = nullptr;
  painting* wallPaint = nullptr;
};

TEST_F(PaintingTest, TheBrushPaintsTheWallAndCompletesTheLevelTwoSecondsLater) {
  EXPECT_TRUE(surface->enabled);  // shown once the surface starts
  wallPaint->OnTriggerEnter(*Visitor("brush"));
  EXPECT_TRUE(Logged("change the color"));
  // The two checks bracket the delay: at 1.75 seconds nothing has changed, at 2.25 seconds both
  // the paint and the unlock are there.
  Seconds(1.75f);
  EXPECT_EQ(surface->sharedMaterial(), bareWall);
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 24);
  Seconds(0.5f);
  EXPECT_EQ(surface->sharedMaterial(), freshPaint);
  EXPECT_EQ(freshPaint->name, "PaintTestFresh");  // the material itself is not changed
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 25);
  // The unlock is already saved while the call that ends the level is still waiting.
  EXPECT_TRUE(ui->IsInvoking("CompleteWait"));
}

TEST_F(PaintingTest, OnlyTheBrushPaints) {
  // The tag must match exactly: a capital letter or an empty tag does not count as the brush.
  for (const char* tag : {"Player", "Brush", "Point", ""}) wallPaint->OnTriggerEnter(*Visitor(tag));
  // Three seconds is longer than the two-second delay, so a paint job started by a wrong tag would
  // have shown by now.
  Seconds(3);
  EXPECT_FALSE(Logged("change the color"));
  EXPECT_EQ(surface->sharedMaterial(), bareWall);
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 24);
}

// Counts the screens' ad requests; starts no network of its own.
class QuietAds : public AdRecorder {
 public:
  void Start() override {}
};

TEST_F(PaintingTest, TwoTouchesCompleteTwiceButUnlockOnce) {
  // Each completion shows the complete screen with its full-screen ad: the
  // ad manager stand-in counts them.
  GameObject* adsObject = Make("Ads");
  auto* ads = adsObject->AddComponent<QuietAds>();
  Live(adsObject);
  Frames(1);
  log->Clear();  // the stand-in, configured with nothing, is no concern here
  wallPaint->OnTriggerEnter(*Visitor("brush"));
  Seconds(1);
  wallPaint->OnTriggerEnter(*Visitor("brush"));
  EXPECT_EQ(LogCount("change the color"), 2);
  // The touches came at 0 and 1 seconds, so their completions are due at 2 and 3. At 3.5 seconds
  // both have run, and the saved level is 25, not 26.
  Seconds(2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 25);
  // More time lets the waiting end-of-level calls of both completions run, so that their ads can
  // be counted.
  Seconds(2.5f);
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "ShowSequence(0)"), 2) << "two completions";
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(SmallTriggersTest, TheMarkerBlinksToOneRhythmHoweverOftenItComesBack) {
  GameObject* marker = Make("Marker");
  auto* lighter = marker->AddComponent<PointLighter>();
  Live(marker);
  // Shown for its first second, then off and on every half second.
  std::string seen;
  // A tick is a quarter of a second, so 16 samples cover four seconds.
  for (int i = 0; i < 16; ++i) {
    Frames(1, kTick);
    seen += marker->activeSelf() ? '#' : '.';
  }
  // Ticks one to three fall before the first second is over. The fourth, at 1.0, hides the marker,
  // and the sixth, at 1.5, shows it again.
  EXPECT_EQ(seen, "###..##..##..##.");
  // The last sample left the marker hidden. The repeating call has to survive that, since it is
  // what shows the marker again.
  EXPECT_TRUE(lighter->IsInvoking("ONOFF"));
  // Hidden and shown from outside too: still one repeating call, so the
  // rhythm stays two quarters on, two off.
  marker->SetActive(false);
  marker->SetActive(true);
  marker->SetActive(false);
  marker->SetActive(true);
  Seconds(10);
  std::string later;
  // Eight samples are two full cycles of two on and two off.
  for (int i = 0; i < 8; ++i) {
    Frames(1, kTick);
    later += marker->activeSelf() ? '#' : '.';
  }
  // Any phase of the cycle will do; what counts is the runs of two. A second repeating call would
  // either cancel the first or cut the runs shorter.
  EXPECT_TRUE(later == "##..##.." || later == "#..##..#" || later == "..##..##" || later == ".##..##.") << later;
}

// The component sits on the frame and turns its child, the leaf, so the angle is read from the
// leaf's local rotation.
class DoorTest : public SmallTriggersTest {
 protected:
  void SetUp() override {
    SmallTriggersTest::SetUp();
    GameObject* frame = Make("DoorFrame");
    leaf = Make("Leaf", frame);
    door = frame->AddComponent<OpenD>();
    door->door = leaf;
    Live(frame);
  }
  float Angle() { return Math::EulerAngles(leaf->transform().localRotation()).z; }
  GameObject* leaf = nullptr;
  OpenD* door = nullptr;
};

TEST_F(DoorTest, TheDoorSwingsForOneSecondEachWay) {
  door->OnTriggerEnter(*Visitor("Husband"));
  // The husband's entry must start nothing, so the leaf is still at zero after ten steps.
  Frames(10, 0.02f);
  EXPECT_NEAR(Angle(), 0, 1e-3);
  door->OnTriggerEnter(*Visitor("Player"));
  // 25 steps of 0.02 seconds are half a second: 25 times 2 degrees gives 50.
  Frames(25, 0.02f);
  EXPECT_NEAR(Angle(), 50, 0.1);  // 2 degrees a physics step
  // Two more seconds run well past the end of the swing. The tolerance of 4.1 degrees leaves room
  // for two steps more or fewer around the moment the turning stops.
  Frames(100, 0.02f);
  const float open = Angle();
  EXPECT_NEAR(open, 100, 4.1);  // about a second of turning, then it rests
  // Another second must not move the leaf at all, hence the much tighter tolerance.
  Frames(50, 0.02f);
  EXPECT_NEAR(Angle(), open, 1e-3);
  EXPECT_FALSE(door->opening());
  door->OnTriggerExit(*Visitor("Player"));
  // Three seconds are ample for the way back. The leaf need not land exactly on zero, as each
  // swing may differ by a step.
  Frames(150, 0.02f);
  EXPECT_NEAR(Angle(), 0, 4.1);
  EXPECT_FALSE(door->closing());
}

TEST_F(SmallTriggersTest, TheAnimatedDoorOpensAndClosesForTheMotherOnly) {
  AnimatorController* doorSet = Controller("DoorTestSet", {{"open", AnimatorParameterType::Trigger},
                                                           {"close", AnimatorParameterType::Trigger}});
  GameObject* g = Make("Door");
  g->AddComponent<Animator>()->SetController(doorSet);
  auto* door = g->AddComponent<DoorOpen>();
  Live(g);
  // One frame passes first so that the door has started before a visitor arrives.
  Frames(1);
  Animator& animator = AnimatorOf(g);
  door->OnTriggerEnter(*Visitor("Boy"));
  door->OnTriggerExit(*Visitor("Boy"));
  EXPECT_FALSE(animator.IsTriggerSet("open"));
  EXPECT_FALSE(animator.IsTriggerSet("close"));
  door->OnTriggerEnter(*Visitor("Player"));
  // No frame runs between the calls and the checks, so the triggers are seen as set, before the
  // animator could use them up.
  EXPECT_TRUE(animator.IsTriggerSet("open"));
  EXPECT_FALSE(animator.IsTriggerSet("close"));
  door->OnTriggerExit(*Visitor("Player"));
  EXPECT_TRUE(animator.IsTriggerSet("close"));
}

TEST_F(SmallTriggersTest, TheCookingBarFillsWhileSheCooksAndStartsEmptyEachTime) {
  GameObject* g = Hidden("FoodMakeBar", nullptr);
  Image* bar = g->AddComponent<Image>();
  // A leftover fill makes the next check meaningful: the zero can only come from the bar being
  // switched on.
  bar->fillAmount = 0.7f;
  g->AddComponent<CookingBar>()->seconds = 5;
  Live(g);
  g->SetActive(true);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
  Seconds(2.5f);
  // Half of the 5 seconds gives 0.5. The tolerance of 0.06 stands for 0.3 seconds of cooking.
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.06f);
  // That makes 7.5 seconds in all, which would be a fill of 1.5 without a limit.
  Seconds(5);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);  // full, never past it
  g->SetActive(false);
  // Switching the object off and on again must restart the bar from its full state, not just the
  // first time.
  g->SetActive(true);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

}  // namespace
