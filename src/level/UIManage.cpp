#include "level/UIManage.h"

#include <nlohmann/json.hpp>

#include "ads/ScreenAds.h"
#include "level/GameManager.h"
#include "level/PlayerController.h"
#include "levels/LevelTable.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"

void RegisterUIManage() {
  ClassRegistry::Register<UIManage>("UIManage", [](ClassBuilder<UIManage>& c) {
    c.Field("completePanel", &UIManage::completePanel).Required();
    c.Field("failedPanel", &UIManage::failedPanel).Required();
    c.Field("pausedPanel", &UIManage::pausedPanel).Required();
    c.Field("gamemanager", &UIManage::gamemanager).Required();
    c.Field("obj", &UIManage::obj).AtLeast(8);  // the task chain shows entries up to 7
    c.Field("player", &UIManage::player).Required();
    c.Field("lev5AnimControler", &UIManage::lev5AnimControler).Required();
    c.Field("TextPanel", &UIManage::TextPanel).Required();
    c.Field("levelText", &UIManage::levelText).AtLeast(Progress::kLevelCount);
    c.Field("stars", &UIManage::stars).AtLeast(3);
    c.Field("level12cloths", &UIManage::level12cloths).Required();
    c.Static("husbandActive", &UIManage::husbandActive);
    c.Static("husband1", &UIManage::husband1);
    c.Static("instance", &UIManage::instance);
    c.Field("InterText", &UIManage::InterText).AtLeast(19);  // the task chain shows entries up to 18
    c.Field("InterPanel", &UIManage::InterPanel).Required();
    c.Field("Conversation", &UIManage::Conversation).Required();
    c.Field("notYetPanel", &UIManage::notYetPanel).Optional("a spot that waits its turn then says nothing");
    c.Field("notYetText", &UIManage::notYetText).Optional("a spot that waits its turn then says nothing");
    c.Method("invoke", &UIManage::invoke);
    c.Method("FailWait", &UIManage::FailWait);
    c.Method("CompleteWait", &UIManage::CompleteWait);
    c.Method("TimeS", &UIManage::TimeS);
    c.Method("Failed", &UIManage::Failed);
    c.Method("Complete", &UIManage::Complete);
    c.Method("TextOK", &UIManage::TextOK);
    c.Method("Panelhide", &UIManage::Panelhide);
    c.Method("Paused", &UIManage::Paused);
    c.Method("Resume", &UIManage::Resume);
    c.Method("Next", &UIManage::Next);
    c.Method("Restart", &UIManage::Restart);
    c.Method("Home", &UIManage::Home);
    c.Method("HideNotYet", &UIManage::HideNotYet);
    // After the game manager's start step in the same frame, so every level
    // opens frozen behind its briefing.
    c.Order(1);
  });
}

namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMenu = "Menu";
constexpr float kNotYetSeconds = 2.5f;

Ref<GameObject> TaggedActive(const char* tag) {
  Ref<GameObject> found(World::FindWithTag(tag));
  found.SetFieldName(tag);
  return found;
}
}  // namespace

void UIManage::Start() {
  const int level = Progress::PlayedLevel();
  instance.Set(this);
  instance.SetFieldName("UIManage.instance");
  InterPanel->SetActive(false);
  Conversation->SetActive(false);
  levelText[level]->SetActive(true);
  Time::timeScale = 0;
  Invoke("invoke", 3);
  ScreenAds::PlayView();
}

void UIManage::invoke() {
  husbandActive = TaggedActive("Husband");
  husband1 = TaggedActive("Husband1");
}

void UIManage::TextOK() {
  Time::timeScale = 1;
  TextPanel->SetActive(false);
}

void UIManage::Panelhide() {
  Time::timeScale = 1;
  InterPanel->SetActive(false);
  Conversation->SetActive(false);
  InterText[Progress::InterIndex()]->SetActive(false);
}

void UIManage::Failed() {
  // A level whose complete screen shows can no longer fail.
  if (!completePanel->activeSelf()) Invoke("FailWait", 1);
}

void UIManage::FailWait() {
  failedPanel->SetActive(true);
  ScreenAds::PanelOver();  // game time keeps running behind the failed screen
}

void UIManage::Complete() {
  // A failed level still unlocks and earns its stars; only the closing moment is left out.
  if (!failedPanel->activeSelf()) ClosingMoment(Progress::PlayedLevel());
  Progress::UnlockAfter(Progress::PlayedLevel());  // a damaged index plays, and unlocks, as level 0
  ShowStars(gamemanager->timeCount);
  Invoke("CompleteWait", 1.5f);
}

void UIManage::ShowStars(int secondsLeft) {
  const int shown = Progress::StarsFor(secondsLeft);
  // Kept before they show, so the grid has them even if a star image is missing.
  Progress::RecordStars(Progress::PlayedLevel(), shown);
  for (int i = 0; i < shown; ++i) stars[i]->gameObject().SetActive(true);
}

void UIManage::TriggerAwake(const Ref<GameObject>& companion, const char* field) {
  Animator* animator = companion->GetComponent<Animator>();
  if (!animator) throw ContentError(field, "companion " + companion->name + " has no Animator");
  animator->SetTrigger("Awake");
}

void UIManage::HeldItemOff(int index) { player->objects[index]->SetActive(false); }

void UIManage::ClosingMoment(int level) {
  const EndOfLevel& end = LevelTable::Find(level)->atTheEnd;  // Complete plays a damaged index as level 0
  if (end.shows == Result::ClothesOnLine)
    level12cloths->SetActive(true);
  else if (end.shows != Result::None)
    obj[IndexOf(end.shows)]->SetActive(true);
  if (end.leavesHands != Item::None) HeldItemOff(IndexOf(end.leavesHands));
  for (Companion who : end.wakes) WakeUp(who);
  if (end.mopSet) {
    // The new animation set must not move her: keep the pose across the swap.
    GameObject& mother = player->gameObject();
    Animator* animator = mother.GetComponent<Animator>();
    if (!animator) throw ContentError("player", "the mother has no Animator");
    p = mother.transform().position();
    r = mother.transform().rotation();
    animator->runtimeAnimatorController = lev5AnimControler;
    mother.transform().SetPosition(p);
    mother.transform().SetRotation(r);
  }
}

void UIManage::WakeUp(Companion who) {
  switch (who) {
    case Companion::Boy: TriggerAwake(gamemanager->boy, "boy"); break;
    case Companion::Girl: TriggerAwake(gamemanager->girl, "girl"); break;
    case Companion::SofaBoy: TriggerAwake(gamemanager->lev4Boy, "lev4Boy"); break;
    case Companion::SofaGirl: TriggerAwake(gamemanager->lev4girl, "lev4girl"); break;
    case Companion::Husband: TriggerAwake(gamemanager->husband, "husband"); break;
    case Companion::None: break;
  }
}

void UIManage::CompleteWait() {
  completePanel->SetActive(true);
  Invoke("TimeS", 2);
  ScreenAds::PanelOver();
}

void UIManage::TimeS() { Time::timeScale = 0; }

bool UIManage::OutcomeShown() const {
  return (!completePanel.missing() && completePanel->activeSelf()) ||
         (!failedPanel.missing() && failedPanel->activeSelf());
}

void UIManage::NotYet(const std::string& line) {
  if (notYetPanel.missing() || notYetText.missing()) return;
  notYetText->text = line;
  notYetPanel->SetActive(true);
  CancelInvoke("HideNotYet");  // a second early entry keeps the line for its full time
  Invoke("HideNotYet", kNotYetSeconds);
}

void UIManage::HideNotYet() {
  if (!notYetPanel.missing()) notYetPanel->SetActive(false);
}

void UIManage::Paused() {
  pausedPanel->SetActive(true);
  ScreenAds::PanelOver();
  Time::timeScale = 0;
}

void UIManage::Resume() {
  Time::timeScale = 1;
  pausedPanel->SetActive(false);
  // Back in play the pause screen's rectangle goes and the main banner comes
  // back, as at the level's start: nothing is left over the play area.
  ScreenAds::PlayView();
}

void UIManage::Next() {
  // No upper bound here: the task chain hides the next button after the last level.
  PlayerPrefs::SetInt(PrefKeys::kLevel, Progress::OneMore(Progress::PlayedLevel()));
  SceneManager::LoadScene(kGamePlay);
}

void UIManage::Restart() { SceneManager::LoadScene(kGamePlay); }

void UIManage::Home() {
  SceneManager::LoadScene(kMenu);  // takes effect after this frame, so the ad request still goes out
  ScreenAds::Leaving();
}
