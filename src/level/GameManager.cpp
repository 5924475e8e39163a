/*
 * Sets up one level in Start and then runs it from two sides: TimeCounter, repeated every second,
 * lowers `timeCount`, and Update shows it, reports the failure at 0 and passes the mother's
 * walking state on to the companions. Start has to come before UIManage's start step, which
 * freezes the time this one sets running. The level index chooses the entries of `levels`,
 * `momSpawner` and `FinishPointSpawner` as well as the table row, so these must keep the same
 * order.
 */
#include "level/GameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/AudioSettings.h"
#include "level/FinishPointScript.h"
#include "level/UIManage.h"
#include "levels/LevelTable.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"

void RegisterGameManager() {
  ClassRegistry::Register<GameManager>("GameManager", [](ClassBuilder<GameManager>& c) {
    c.Field("levels", &GameManager::levels).AtLeast(Progress::kLevelCount);
    c.Field("momSpawner", &GameManager::momSpawner).AtLeast(Progress::kLevelCount);
    c.Field("momPlayer", &GameManager::momPlayer).Required();
    c.Field("finishPoint", &GameManager::finishPoint).Required();
    c.Field("FinishPointSpawner", &GameManager::FinishPointSpawner).AtLeast(Progress::kLevelCount);
    c.Field("boy", &GameManager::boy).Required();
    c.Field("girl", &GameManager::girl).Required();
    c.Field("husband", &GameManager::husband)
        .Optional("the start step fills it in the levels that have him (6 and 18), whatever the scene says");
    c.Field("lev4Boy", &GameManager::lev4Boy).Required();
    c.Field("lev4girl", &GameManager::lev4girl).Required();
    c.Field("man", &GameManager::man).Required();
    c.Field("timeCount", &GameManager::timeCount);
    c.Field("timeText", &GameManager::timeText).Required();
    c.Field("uiManage", &GameManager::uiManage).Required();
    c.Static("count", &GameManager::count);
    c.Method("TimeCounter", &GameManager::TimeCounter);
    c.Method("HusbandActivate", &GameManager::HusbandActivate);
  });
}

namespace {

constexpr float kWalkingAbove = 0.1f;  // "Forward" above this is walking; exactly 0.1 is standing
// Read and written every frame: named once.
const AnimatorParam kForward("Forward");
const AnimatorParam kWalking("Walking");

// The index is a position among the direct children, so reordering them in the scene changes which
// figure a level row picks.
GameObject& Child(GameObject& parent, int index) { return parent.transform().GetChild(index).gameObject(); }
}  // namespace

void GameManager::Awake() { AudioSettings::ApplyTo(*this); }

void GameManager::Start() {
  const int level = Progress::PlayedLevel();
  if (level != Progress::StoredLevel())
    // A hand-edited or damaged store: reported as this step's content error,
    // and the level setup goes on with level 0.
    Runtime::Get().ReportStepError(this, "Start",
                                   ContentError(PrefKeys::kLevel, Progress::BadLevelText(Progress::StoredLevel())));
  // Static, so it would otherwise carry the last level's step number into this one.
  count = 0;
  // The pause and complete screens set the time scale to 0, so a level opened from one of them
  // needs it set back.
  Time::timeScale = 1;
  levels[level]->SetActive(true);
  Transform& mother = momPlayer->transform();
  Transform& spawn = momSpawner[level]->transform();
  mother.SetPosition(spawn.position());
  mother.SetRotation(spawn.rotation());
  // The finish point keeps its own rotation.
  finishPoint->transform().SetPosition(FinishPointSpawner[level]->transform().position());
  ApplyLevelRow(level);
  InvokeRepeating("TimeCounter", 1, 1);
}

void GameManager::ApplyLevelRow(int level) {
  const LevelRow& row = *LevelTable::Find(level);  // the level setup only opens levels 0 to 24
  timeCount = row.countdown;
  const Companions& who = row.companions;
  if (who.sofaChildren) {
    lev4Boy->SetActive(true);
    lev4girl->SetActive(true);
  }
  // Only raised here: a row without `finishFromStart` leaves the flag as the scene has it.
  if (row.finishFromStart) finishPoint->canFinish = true;
  if (who.boy != Companions::kNone) boy.Set(&Child(*levels[level], who.boy));
  if (who.girl != Companions::kNone) girl.Set(&Child(*levels[level], who.girl));
  if (who.husband != Companions::kNone) husband.Set(&Child(*levels[level], who.husband));
  // Has to stay later than the 3 s after which UIManage looks up `husbandActive`, or there is no
  // figure of this scene to hide yet.
  if (who.husbandLeaves) Invoke("HusbandActivate", 4);
}

void GameManager::Update() {
  const float forward = MotherForward();  // once: the companions read the same pace
  FollowMother(man, manAnimator_, "man", forward);
  FollowMother(girl, girlAnimator_, "girl", forward);
  FollowMother(boy, boyAnimator_, "boy", forward);
  // A tick may have taken the countdown below zero since the last frame; the
  // clock never shows that, only "0".
  timeText->text = std::to_string(std::max(timeCount, 0));
  // A count of -1 does not match here; the last line of Update raises it to 0, and the next frame
  // that finds 0 reports the failure.
  if (timeCount == 0 && !failBool) {
    uiManage->Failed();
    failBool = true;
  }
  if (timeCount < 0) timeCount = 0;
}

float GameManager::MotherForward() {
  Animator* animator = motherAnimator_.Of(*momPlayer);
  if (!animator) throw ContentError("momPlayer", "the mother has no Animator");
  return animator->GetFloat(kForward);
}

void GameManager::FollowMother(const Ref<GameObject>& companion, KeptComponent<Animator>& kept, const char* field,
                               float forward) {
  // An inactive companion keeps its value until it is shown again.
  if (!companion->activeSelf()) return;
  Animator* animator = kept.Of(*companion);
  // The throw also ends Update, so the clock text and the failure check after the companions are
  // not reached in that frame.
  if (!animator) throw ContentError(field, "companion " + companion->name + " has no Animator");
  animator->SetBool(kWalking, forward > kWalkingAbove);
}

void GameManager::TimeCounter() {
  UIManage& screens = *UIManage::instance;
  // A tick that falls in the reading time is dropped, not made up for later.
  if (screens.TextPanel->activeSelf() || screens.InterPanel->activeSelf()) return;
  --timeCount;
}

// Hides the figure, whatever the name suggests; when none was found under the tag it does nothing.
void GameManager::HusbandActivate() {
  if (GameObject* figure = UIManage::husbandActive.get()) figure->SetActive(false);
}
