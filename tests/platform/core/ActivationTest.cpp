// Active flags through the hierarchy, finding objects, delayed destroys and
// objects kept across scene loads.
#include "CoreProbes.h"
#include "platform/core/World.h"

// Drives small object trees through the runtime and checks the outcome with per-probe call counts
// and the shared trace. Built objects stay out of the frame loop until Live is called on their
// root, so a test can set flags and tags first, then advance game time with Frames. Activation
// tests compare an object's own flag with the state its parents impose. Later tests use Ref
// handles to see whether an object outlived a destroy or a scene load.
TEST_F(CoreTest, ActiveInHierarchyNeedsEveryParentActive) {
  GameObject* house = Make("House");
  GameObject* room = Make("Room", house);
  GameObject* lamp = Make("Lamp", room);
  Live(house);
  // Covers all eight combinations: bit 0 is the house, bit 1 the room, bit 2 the lamp. With mask 5
  // the lamp's own flag is on, yet it is inactive in the hierarchy because the room is off.
  for (int mask = 0; mask < 8; ++mask) {
    house->SetActive(mask & 1);
    room->SetActive(mask & 2);
    lamp->SetActive(mask & 4);
    EXPECT_EQ(lamp->activeInHierarchy(), mask == 7) << "mask " << mask;
    EXPECT_EQ(room->activeInHierarchy(), (mask & 3) == 3) << "mask " << mask;
    EXPECT_EQ(lamp->activeSelf(), (mask & 4) != 0);
  }
}

TEST_F(CoreTest, ParentActivationFiresChildStepsOnce) {
  GameObject* room = Make("Room");
  Probe* lamp = AddProbe("Lamp", room);
  Probe* fan = AddProbe("Fan", room);
  Live(room);
  Frames(1);
  room->SetActive(false);
  // Repeating the same state must fire nothing, so the counts below stay at 1.
  room->SetActive(false);
  EXPECT_EQ(lamp->count["OnDisable"], 1);
  EXPECT_EQ(fan->count["OnDisable"], 1);
  EXPECT_FALSE(lamp->isActiveAndEnabled());
  Frames(2);
  // The single update comes from the frame before the room went off; the two frames after it add
  // none.
  EXPECT_EQ(lamp->count["Update"], 1);

  fan->gameObject().SetActive(false);  // already inactive in the hierarchy: nothing fires
  EXPECT_EQ(fan->count["OnDisable"], 1);
  room->SetActive(true);
  EXPECT_EQ(lamp->count["OnEnable"], 2);
  EXPECT_EQ(fan->count["OnEnable"], 1);  // still off itself
  fan->gameObject().SetActive(true);
  EXPECT_EQ(fan->count["OnEnable"], 2);
  Frames(1);
  EXPECT_EQ(lamp->count["Update"], 2);
  // Start and Awake run once in a lifetime; showing the object again repeats only OnEnable.
  EXPECT_EQ(lamp->count["Start"], 1);
  EXPECT_EQ(lamp->count["Awake"], 1);
}

TEST_F(CoreTest, ObjectsAddedUnderALiveParentGoLiveWithTheirRoot) {
  Probe* room = LiveProbe("Room");
  GameObject* shelf = Make("Shelf", &room->gameObject());
  Probe* lamp = AddProbe("Lamp", shelf);
  EXPECT_EQ(Runtime::Get().behaviourCount(), 1u);  // only built: not in the frame loop yet
  Frames(1);
  EXPECT_EQ(lamp->count["Update"], 0);
  // Called on the root a second time, this picks up the shelf and lamp that were attached after
  // the room went live.
  Live(&room->gameObject());
  EXPECT_EQ(lamp->count["Awake"], 1);
  EXPECT_EQ(Runtime::Get().behaviourCount(), 2u);
  Frames(1);
  EXPECT_EQ(lamp->count["Update"], 1);
  EXPECT_EQ(room->count["Update"], 2);  // going live again adds no second registration
  EXPECT_EQ(room->count["Awake"], 1);
}

TEST_F(CoreTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
  GameObject* level = Make("Level");
  Probe* p = AddProbe("Pick", level);
  // Switched off before going live, so Live itself must not wake the probe.
  level->SetActive(false);
  Live(level);
  Frames(3);
  EXPECT_TRUE(TraceOf("Pick.").empty());
  level->SetActive(true);
  // Checked before another frame runs: Awake and OnEnable happen inside SetActive, while Start
  // waits for the next frame.
  EXPECT_EQ(TraceOf("Pick."), (std::vector<std::string>{"Pick.Awake", "Pick.OnEnable"}));
  Frames(1);
  EXPECT_EQ(p->count["Start"], 1);
  EXPECT_EQ(p->count["Update"], 1);
}

TEST_F(CoreTest, FindWithTagSeesOnlyObjectsActiveInTheHierarchy) {
  GameObject* level = Make("Level");
  GameObject* underLevel = Make("PickA", level);
  GameObject* hall = Make("Hall");
  GameObject* off = Make("PickB", hall);
  GameObject* on = Make("PickC", hall);
  for (GameObject* g : {underLevel, off, on}) g->tag = "Pick";
  // Two ways to be hidden: PickA keeps its own flag but loses its parent, while PickB is off
  // itself under an active hall.
  level->SetActive(false);
  off->SetActive(false);
  Live(level);
  Live(hall);

  EXPECT_EQ(World::FindWithTag("Pick"), on);
  EXPECT_EQ(World::FindGameObjectsWithTag("Pick"), std::vector<GameObject*>{on});
  level->SetActive(true);
  EXPECT_EQ(World::FindWithTag("Pick"), underLevel);  // the first in scene order
  EXPECT_EQ(World::FindGameObjectsWithTag("Pick").size(), 2u);
  level->SetActive(false);
  on->SetActive(false);
  EXPECT_EQ(World::FindWithTag("Pick"), nullptr);
  EXPECT_EQ(World::FindWithTag("Nothing"), nullptr);
}

TEST_F(CoreTest, FindObjectsOfTypeSkipsInactiveAndDestroyed) {
  GameObject* room = Make("Room");
  Probe* a = AddProbe("A", room);
  Probe* b = AddProbe("B", room);
  Probe* c = AddProbe("C");
  Probe* d = AddProbe("D");
  Live(room);
  Live(&c->gameObject());
  Live(&d->gameObject());
  b->gameObject().SetActive(false);
  World::Destroy(&d->gameObject());
  // No frame has run since the Destroy, yet D is already left out, even below where inactive
  // objects are asked for. B, merely switched off, comes back there.
  EXPECT_EQ(World::FindObjectsOfType<Probe>(), (std::vector<Probe*>{a, c}));
  EXPECT_EQ(World::FindObjectsOfType<Probe>(true), (std::vector<Probe*>{a, b, c}));
  EXPECT_EQ(World::FindObjectOfType<Probe>(), a);
  // Takes A and B out together through their parent, leaving C as the first match.
  room->SetActive(false);
  EXPECT_EQ(World::FindObjectOfType<Probe>(), c);
}

TEST_F(CoreTest, DestroyWithDelayWaitsForItsGameTime) {
  Probe* p = LiveProbe("Smoke");
  p->gameObject().tag = "Effect";
  Ref<GameObject> smoke(&p->gameObject());
  World::Destroy(&p->gameObject(), 1.0f);
  // 59 frames of 1/60 s make about 0.983 s, just short of the delay; the single frame further down
  // reaches it.
  Frames(59);
  ASSERT_FALSE(smoke.missing());
  // Until its time comes the object is fully there.
  EXPECT_EQ(World::FindWithTag("Effect"), smoke.get());
  EXPECT_EQ(World::FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(p->count["Update"], 59);
  Frames(1);
  EXPECT_TRUE(smoke.missing());
  // The probe went with its object, so p must not be read any more; the trace still holds the
  // event under its label.
  EXPECT_EQ(TraceOf("Smoke.OnDestroy").size(), 1u);
  EXPECT_EQ(World::FindWithTag("Effect"), nullptr);
}

TEST_F(CoreTest, KeptObjectSurvivesASceneLoadWithItsCalls) {
  GameObject* mother = Make("Mother");
  Probe* keeper = AddProbe("Keeper", mother);
  Live(mother);
  Probe* local = LiveProbe("Local");
  Ref<GameObject> localRef(&local->gameObject());
  Ref<Probe> keeperRef(keeper);
  World::DontDestroyOnLoad(&keeper->gameObject());  // a child keeps its whole root
  keeper->InvokeRepeating("Tick", 0.1f, 0.1f);
  // Six frames are 0.1 s, just enough for the first tick.
  Frames(6);
  ASSERT_EQ(keeper->count["Tick"], 1);

  auto next = std::make_unique<Scene>("Kitchen");
  next->CreateObject("Stove");
  // Install takes ownership of the new scene and ends the old one, taking Local with it.
  Runtime::Get().Install(std::move(next));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Kitchen");
  EXPECT_TRUE(localRef.missing());
  // Stops the test here if the keeper is gone, since the lines below dereference it.
  ASSERT_FALSE(keeperRef.missing());
  EXPECT_EQ(World::Find("/Mother/Keeper"), &keeper->gameObject());
  EXPECT_NE(World::Find("/Stove"), nullptr);
  EXPECT_EQ(keeper->count["OnDestroy"], 0);
  Frames(6);
  // The second tick falls at 0.2 s of total game time, so the repeating call carried on over the
  // load, and 12 updates in 12 frames show no lost or doubled registration.
  EXPECT_EQ(keeper->count["Tick"], 2);
  EXPECT_EQ(keeper->count["Update"], 12);

  // A second load shows that being kept is lasting and not used up by the first.
  Runtime::Get().Install(std::make_unique<Scene>("Garden"));
  Frames(6);
  EXPECT_EQ(keeper->count["Tick"], 3);
}

TEST_F(CoreTest, ObjectPutUnderAKeptObjectGoesWithIt) {
  Probe* mother = LiveProbe("Mother");
  World::DontDestroyOnLoad(&mother->gameObject());
  Probe* cup = LiveProbe("Cup");
  Probe* toy = LiveProbe("Toy");
  // Reparenting moves the cup into the persistent scene as a child, so the mother remains the only
  // root there. The toy stays behind for contrast.
  cup->transform().SetParent(&mother->transform());
  EXPECT_EQ(cup->gameObject().scene(), &Runtime::Get().persistentScene());
  EXPECT_EQ(Runtime::Get().persistentScene().roots(), std::vector<GameObject*>{&mother->gameObject()});
  Ref<Probe> toyRef(toy);

  Runtime::Get().Install(std::make_unique<Scene>("Garden"));
  EXPECT_TRUE(toyRef.missing());
  ASSERT_EQ(mother->transform().childCount(), 1);
  EXPECT_EQ(World::Find("/Mother/Cup"), &cup->gameObject());
  Frames(2);
  EXPECT_EQ(cup->count["Update"], 2);

  // Taken off the kept object, it stays kept, now as a root of its own.
  cup->transform().SetParent(nullptr);
  EXPECT_EQ(cup->gameObject().scene(), &Runtime::Get().persistentScene());
  Runtime::Get().Install(std::make_unique<Scene>("Hall"));
  EXPECT_EQ(World::Find("/Cup"), &cup->gameObject());
}

// A creation step that deactivates its own object: the object goes quiet at
// once (no enable, no start, no frames) for this behaviour and its neighbours,
// and everything follows, once each, when the object is shown again.
TEST_F(CoreTest, AnAwakeThatDeactivatesItsOwnObjectHoldsEverythingBackUntilShown) {
  GameObject* box = Make("Box");
  Probe* hider = box->AddComponent<Probe>();
  hider->label = "Hider";
  hider->hideInAwake = true;
  Probe* neighbour = box->AddComponent<Probe>();
  neighbour->label = "Neighbour";
  // Hider is the first component, so its Awake switches the box off before Neighbour has had any
  // step.
  Live(box);
  Frames(3);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Hider.Awake"}));

  hider->hideInAwake = false;
  box->SetActive(true);
  Frames(1);
  // The first entry is left from the earlier attempt and is not repeated. Each component finishes
  // Awake and OnEnable before the next begins, whereas Start, Update and OnGUI each pass over both
  // components in turn.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Hider.Awake", "Hider.OnEnable", "Neighbour.Awake", "Neighbour.OnEnable",
                                               "Hider.Start", "Neighbour.Start", "Hider.Update", "Neighbour.Update",
                                               "Hider.OnGUI", "Neighbour.OnGUI"}));
  EXPECT_EQ(hider->count["Awake"], 1);
  EXPECT_EQ(hider->count["OnEnable"], 1);
}
