/*
 * Gives level tests a wired gameplay scene and the helpers to drive it. A test calls Open, which
 * stores the level index, has Build create and connect the objects, and runs one frame; Play then
 * closes the briefing so that game time moves, and Seconds advances it in fixed ticks. Build fills
 * the member pointers anew on each call, so a test that resets the runtime must open a level again
 * before using them. Preferences and the audio pause flag outlive a single scene, so set-up and
 * tear-down both put them back.
 */
#pragma once
// A small gameplay scene built in code: 25 level objects (each with two
// companion children), the mother's and the finish point's 25 markers, the
// mother with her held items, the scene-given companions, the screens and
// their texts, stars and panels, and the two husband figures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/FinishPointScript.h"
#include "level/GameManager.h"
#include "level/PlayerController.h"
#include "level/UIManage.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

class LevelSceneTest : public TestWorld {
 protected:
  // Durations in the tests should be multiples of this tick, since Seconds can only run whole
  // frames.
  static constexpr float kTick = 0.25f;  // exact in binary, so game time adds up without drift

  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::Close();  // an in-memory store, empty
    AudioListener::pause = false;
    motherSet = Controller("LevelTestMother", {{"Forward", AnimatorParameterType::Float}});
    laterMotherSet = Controller("LevelTestMotherAfterLevel5", {{"Forward", AnimatorParameterType::Float}});
    companionSet = Controller("LevelTestCompanion", {{"Walking", AnimatorParameterType::Bool},
                                                     {"Awake", AnimatorParameterType::Trigger}});
  }
  void TearDown() override {
    TestWorld::TearDown();
    PlayerPrefs::Close();
    AudioListener::pause = false;
  }

  // Ownership moves to Assets; the raw pointer returned is what the fixture keeps, so nothing here
  // deletes it.
  static AnimatorController* Controller(const std::string& name, std::vector<AnimatorParameter> params) {
    auto c = std::make_unique<AnimatorController>();
    c->name = name;
    c->parameters = std::move(params);
    return Assets::Add(std::move(c));
  }

  // Each index gives a different spot, so a marker picked from the wrong index shows up: index 3
  // gives (3, 0, 6), turned 30 degrees, with the finish at (103, 0.5, -3).
  static Vector3 MotherSpawn(int i) { return {float(i), 0, float(2 * i)}; }
  static Vector3 MotherSpawnAngles(int i) { return {0, float(10 * i), 0}; }
  static Vector3 FinishSpawn(int i) { return {float(100 + i), 0.5f, float(-i)}; }

  // All companions share one controller, which has the "Awake" trigger that the closing tests look
  // for.
  GameObject* Companion(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* g = Make(name, parent);
    g->SetActive(active);
    g->AddComponent<Animator>()->SetController(companionSet);
    return g;
  }
  GameObject* Hidden(const std::string& name, GameObject* parent) {
    GameObject* g = Make(name, parent);
    g->SetActive(false);
    return g;
  }

  // Builds the scene with "Level" as stored now; the first frame is not run.
  void Build() {
    // The screens come first in scene order: only the execution order may
    // put their start step after the game manager's.
    GameObject* canvas = Make("Canvas");
    ui = Make("Screens", canvas)->AddComponent<UIManage>();
    ui->completePanel = Hidden("CompletePanel", canvas);
    ui->failedPanel = Hidden("FailedPanel", canvas);
    ui->pausedPanel = Hidden("PausedPanel", canvas);
    // The result props start hidden and outside the canvas, so one that is active later was
    // switched on by the code under test.
    for (int i = 0; i < 8; ++i) ui->obj.Add(Hidden("Result" + std::to_string(i), nullptr));
    ui->lev5AnimControler = laterMotherSet;
    ui->TextPanel = Make("TextPanel", canvas);
    for (int i = 0; i < 25; ++i) ui->levelText.Add(Hidden("Briefing" + std::to_string(i), ui->TextPanel.get()));
    for (int i = 0; i < 3; ++i) {
      GameObject* star = Hidden("Star" + std::to_string(i), ui->completePanel.get());
      ui->stars.Add(star->AddComponent<Image>());
    }
    ui->level12cloths = Hidden("Clothes", nullptr);
    // This panel, its texts and the conversation start visible, so a test can tell that the start
    // step or Panelhide really hid them.
    ui->InterPanel = Make("InterPanel", canvas);
    for (int i = 0; i < 19; ++i) ui->InterText.Add(Make("Info" + std::to_string(i), ui->InterPanel.get()));
    ui->Conversation = Make("Conversation", canvas);
    text = Make("TimeText", canvas)->AddComponent<Text>();

    GameObject* manager = Make("GameManager");
    music = manager->AddComponent<AudioSource>();
    gm = manager->AddComponent<GameManager>();
    GameObject* levelRoot = Make("Levels");
    GameObject* momMarkers = Make("MomSpawns");
    GameObject* finishMarkers = Make("FinishSpawns");
    // The index is the link between the lists: entry i of levels, momSpawner and
    // FinishPointSpawner must belong to the same level, so add to all three in the same pass.
    for (int i = 0; i < 25; ++i) {
      GameObject* level = Hidden("Level" + std::to_string(i), levelRoot);
      // Creation order matters: "First" becomes child 0 and "Second" child 1, which is how
      // LevelChild reaches them.
      Companion("First" + std::to_string(i), level);
      Companion("Second" + std::to_string(i), level);
      gm->levels.Add(level);
      GameObject* spawn = Make("MomSpawn" + std::to_string(i), momMarkers);
      spawn->transform().SetPosition(MotherSpawn(i));
      spawn->transform().SetEulerAngles(MotherSpawnAngles(i));
      gm->momSpawner.Add(spawn);
      // Inside this loop the local finish hides the fixture member of the same name, which is set
      // further down.
      GameObject* finish = Make("FinishSpawn" + std::to_string(i), finishMarkers);
      finish->transform().SetPosition(FinishSpawn(i));
      finish->transform().SetEulerAngles({0, 90, 0});  // must not rub off on the finish point
      gm->FinishPointSpawner.Add(finish);
    }
    mother = Make("Mother");
    mother->tag = "Player";
    mother->AddComponent<Animator>()->SetController(motherSet);
    player = mother->AddComponent<PlayerController>();
    // Held items start active, the reverse of the result props, because a closing moment switches
    // them off.
    for (int i = 0; i < 19; ++i) player->objects.Add(Make("Held" + std::to_string(i), mother));
    gm->momPlayer = mother;
    GameObject* finishObject = Make("FinishPoint");
    // Differs from the 90 degrees of the markers, so a copied rotation can be told from a kept
    // one.
    finishObject->transform().SetEulerAngles({0, 30, 0});
    finish = finishObject->AddComponent<FinishPointScript>();
    finish->uiManage = ui;
    gm->finishPoint = finish;
    GameObject* people = Make("People");
    gm->man = Companion("Man", people);
    gm->girl = Companion("Girl", people);
    gm->boy = Companion("Boy", people);
    // These two start hidden, so a test can see level 4 switch them on.
    gm->lev4Boy = Companion("Lev4Boy", people, false);
    gm->lev4girl = Companion("Lev4Girl", people, false);
    gm->timeText = text;
    gm->uiManage = ui;
    ui->gamemanager = gm;
    ui->player = player;
    husbandFigure = Make("HusbandFigure");
    husbandFigure->tag = "Husband";
    secondHusband = Make("SecondHusband");
    secondHusband->tag = "Husband1";

    // Runs once every field above is wired but before anything goes live, so added components go
    // live together with the rest of the scene.
    if (beforeLive) beforeLive();
    // Loops over a copy of the root list, so a change to the scene's roots while objects go live
    // cannot upset the loop.
    for (GameObject* root : std::vector<GameObject*>(Runtime::Get().scene().roots())) Live(root);
  }

  // Stores the level, builds the scene and runs its first frame.
  void Open(int level) {
    // The index must be in the store before the first frame, where the game manager's start step
    // reads it. Other stored keys are left as the test set them.
    PlayerPrefs::SetInt("Level", level);
    Build();
    Frames(1, kTick);
  }
  // The player closes the briefing.
  void Play() { ui->TextOK(); }
  // Rounds to the nearest whole number of ticks: 1.5 s gives 6.0 + 0.5, cut to 6 frames. Frames
  // also run while game time is frozen, so this does not always move the countdown.
  void Seconds(float s) { Frames(static_cast<int>(s / kTick + 0.5f), kTick); }

  GameObject* LevelObject(int i) { return gm->levels[i].get(); }
  GameObject* LevelChild(int level, int child) { return &LevelObject(level)->transform().GetChild(child).gameObject(); }
  static Animator& AnimatorOf(GameObject* g) { return *g->GetComponent<Animator>(); }
  void SetForward(float f) { AnimatorOf(mother).SetFloat("Forward", f); }
  // Counts active stars without saying which ones; a test that cares about their order must check
  // each index.
  int StarsShown() {
    int n = 0;
    for (auto& s : ui->stars) n += s->gameObject().activeSelf();
    return n;
  }
  // Counts over the whole log, so a test that expects errors in a loop clears the log between
  // rounds.
  int ErrorLines() const {
    int n = 0;
    for (const auto& l : log->lines) n += l.level == LogLevel::Error;
    return n;
  }

  // Called by every Build, so in a test that opens several levels it runs once for each; leave it
  // empty to get the plain scene.
  std::function<void()> beforeLive;  // extra parts a test adds to the built scene
  // Made once per test in SetUp and used again by each later Build.
  AnimatorController* motherSet = nullptr;
  AnimatorController* laterMotherSet = nullptr;
  AnimatorController* companionSet = nullptr;
  UIManage* ui = nullptr;
  GameManager* gm = nullptr;
  AudioSource* music = nullptr;
  Text* text = nullptr;
  GameObject* mother = nullptr;
  PlayerController* player = nullptr;
  FinishPointScript* finish = nullptr;
  GameObject* husbandFigure = nullptr;
  GameObject* secondHusband = nullptr;
};
