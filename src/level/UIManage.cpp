#include "level/UIManage.h"

#include <nlohmann/json.hpp>

#include "ads/WithAds.h"
#include "level/GameManager.h"
#include "mission/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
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
    // After the game manager's start step in the same frame, so every level
    // opens frozen behind its briefing.
    c.Order(1);
  });
}

namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMenu = "Menu";

// The full-screen ad and the rectangle banner that go with an outcome screen.
void OutcomeScreenAds() {
  WithAds([](AdManager& ads) {
    ads.ShowSequence(0);
    ads.HideBanner();
    ads.HideBanner02();
    ads.ShowAdmobBannerRectangle();
  });
}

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
  WithAds([](AdManager& ads) {
    ads.ShowBanner();
    ads.HideBanner02();
    ads.HideAdmobBannerRectangle();
  });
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
  OutcomeScreenAds();  // game time keeps running behind the failed screen
}

void UIManage::Complete() {
  // A failed level still unlocks and earns its stars; only the closing moment is left out.
  if (!failedPanel->activeSelf()) ClosingMoment(Progress::PlayedLevel());
  Progress::UnlockAfter(Progress::PlayedLevel());  // a damaged index plays, and unlocks, as level 0
  ShowStars(gamemanager->timeCount);
  Invoke("CompleteWait", 1.5f);
}

void UIManage::ShowStars(int secondsLeft) {
  const int shown = secondsLeft <= 5 ? 1 : secondsLeft <= 20 ? 2 : 3;
  for (int i = 0; i < shown; ++i) stars[i]->gameObject().SetActive(true);
}

void UIManage::TriggerAwake(const Ref<GameObject>& companion, const char* field) {
  Animator* animator = companion->GetComponent<Animator>();
  if (!animator) throw ContentError(field, "companion " + companion->name + " has no Animator");
  animator->SetTrigger("Awake");
}

void UIManage::HeldItemOff(int index) { player->objects[index]->SetActive(false); }

void UIManage::ClosingMoment(int level) {
  switch (level) {
    case 0:
      TriggerAwake(gamemanager->boy, "boy");
      TriggerAwake(gamemanager->girl, "girl");
      break;
    case 2:
    case 7:
      obj[0]->SetActive(true);
      HeldItemOff(1);
      break;
    case 4:
      TriggerAwake(gamemanager->lev4Boy, "lev4Boy");
      TriggerAwake(gamemanager->lev4girl, "lev4girl");
      break;
    case 5: {
      // The new animation set must not move her: keep the pose across the swap.
      GameObject& mother = player->gameObject();
      Animator* animator = mother.GetComponent<Animator>();
      if (!animator) throw ContentError("player", "the mother has no Animator");
      p = mother.transform().position();
      r = mother.transform().rotation();
      animator->runtimeAnimatorController = lev5AnimControler;
      mother.transform().SetPosition(p);
      mother.transform().SetRotation(r);
      break;
    }
    case 6:
      TriggerAwake(gamemanager->husband, "husband");
      break;
    case 10:
      obj[1]->SetActive(true);
      HeldItemOff(5);
      TriggerAwake(gamemanager->boy, "boy");
      break;
    case 11:
      level12cloths->SetActive(true);
      HeldItemOff(0);
      break;
    case 13:
      obj[2]->SetActive(true);
      HeldItemOff(6);
      break;
    case 14:
      obj[3]->SetActive(true);
      HeldItemOff(7);
      break;
    case 16:
      TriggerAwake(gamemanager->boy, "boy");
      break;
    case 18:
      obj[0]->SetActive(true);
      HeldItemOff(1);
      TriggerAwake(gamemanager->husband, "husband");
      break;
    default:
      break;
  }
}

void UIManage::CompleteWait() {
  completePanel->SetActive(true);
  Invoke("TimeS", 2);
  OutcomeScreenAds();
}

void UIManage::TimeS() { Time::timeScale = 0; }

void UIManage::Paused() {
  pausedPanel->SetActive(true);
  OutcomeScreenAds();
  Time::timeScale = 0;
}

void UIManage::Resume() {
  Time::timeScale = 1;
  pausedPanel->SetActive(false);
}

void UIManage::Next() {
  // No upper bound here: the task chain hides the next button after the last level.
  PlayerPrefs::SetInt(PrefKeys::kLevel, Progress::OneMore(Progress::PlayedLevel()));
  SceneManager::LoadScene(kGamePlay);
}

void UIManage::Restart() { SceneManager::LoadScene(kGamePlay); }

void UIManage::Home() {
  SceneManager::LoadScene(kMenu);  // takes effect after this frame, so the ad request still goes out
  WithAds([](AdManager& ads) { ads.ShowSequence(0); });
}
