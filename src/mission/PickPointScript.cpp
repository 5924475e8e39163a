#include "mission/PickPointScript.h"

#include <nlohmann/json.hpp>

#include "guidance/footIndicator.h"
#include "level/FinishPointScript.h"
#include "level/GameManager.h"
#include "level/UIManage.h"
#include "mission/DestroyPickupPoints.h"
#include "mission/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"
#include "story/DialogText.h"

void RegisterPickPointScript() {
  ClassRegistry::Register<PickPointScript>("PickPointScript", [](ClassBuilder<PickPointScript>& c) {
    // Which fields a point needs depends on its level's rows; none is needed by all.
    c.Field("placedObject", &PickPointScript::placedObject);
    c.Field("finishPoint", &PickPointScript::finishPoint);
    c.Field("animcontroller", &PickPointScript::animcontroller);
    c.Field("animcontroller2nd", &PickPointScript::animcontroller2nd);
    c.Field("chlroine", &PickPointScript::chlroine);
    c.Field("lev23AnimControler", &PickPointScript::lev23AnimControler);
    c.Field("lev24AnimControler", &PickPointScript::lev24AnimControler);
    c.Field("water", &PickPointScript::water);
    c.Field("player", &PickPointScript::player);
    c.Field("pickSound", &PickPointScript::pickSound);
    c.Field("foodMakeSound", &PickPointScript::foodMakeSound);
    c.Field("cookingWaitPanel", &PickPointScript::cookingWaitPanel);
    c.Field("smoke", &PickPointScript::smoke);
    c.Field("foodMakeBar", &PickPointScript::foodMakeBar);
    c.Field("image", &PickPointScript::image);
    c.Field("momNewSpawner", &PickPointScript::momNewSpawner);
    c.Field("child", &PickPointScript::child);
    c.Field("endLevelNextBtn", &PickPointScript::endLevelNextBtn);
    c.Field("husband", &PickPointScript::husband);
    c.Field("mainInblue", &PickPointScript::mainInblue);
    c.Method("ControlChange", &PickPointScript::ControlChange);
    c.Method("ControlChangeLevel19", &PickPointScript::ControlChangeLevel19);
    c.Method("ControlChangeLevel1919", &PickPointScript::ControlChangeLevel1919);
    c.Method("ControlChangeLevel21", &PickPointScript::ControlChangeLevel21);
    c.Method("ControlChangeLevel23", &PickPointScript::ControlChangeLevel23);
    c.Method("ControlChangeLevel24", &PickPointScript::ControlChangeLevel24);
    c.Method("changeWaterColor", &PickPointScript::changeWaterColor);
    c.Method("fadeIn", &PickPointScript::fadeIn);
    c.Method("fadeOut", &PickPointScript::fadeOut);
    c.Check(&PickPointScript::CheckContent);
  });
}

namespace {

UIManage& Screens() { return *UIManage::instance; }
}  // namespace

void PickPointScript::Start() {
  audiosour.Set(GetComponent<AudioSource>());
  audiosour.SetFieldName("audiosour");
  rend.Set(GetComponent<MeshRenderer>());
  rend.SetFieldName("rend");
  rend->enabled = true;  // the marker shows
}

void PickPointScript::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  GameObject& mother = other.gameObject();
  player.Set(&mother);
  p = mother.transform().position();
  r = mother.transform().rotation();
  // The level is read afresh at every entry, never cached.
  if (const Row* row = FindRow(Progress::StoredLevel(), gameObject().tag, GameManager::count)) row->actions(*this);
}

const PickPointScript::Row* PickPointScript::FindRow(int level, const std::string& tag, int counter) {
  for (const Row& row : Rows()) {
    if (row.level != level) continue;
    if (row.tag && tag != row.tag) continue;
    if (row.counter != kAlways && row.counter != counter) continue;
    return &row;
  }
  return nullptr;
}

// ---- The step vocabulary ----

PlayerController& PickPointScript::heldItems() {
  // Looked up on the body that walked in, every time.
  PlayerController* holder = player->GetComponent<PlayerController>();
  if (!holder) throw ContentError("player", player->name + " has no PlayerController");
  return *holder;
}

void PickPointScript::hold(int k) { heldItems().objects[k]->SetActive(true); }
void PickPointScript::drop(int k) { heldItems().objects[k]->SetActive(false); }
void PickPointScript::dropOutcome(int k) { Screens().player->objects[k]->SetActive(false); }

void PickPointScript::pin() {
  Transform& t = player->transform();
  t.SetPosition(p);
  t.SetRotation(r);
}

void PickPointScript::swap(const Ref<AnimatorController>& set) {
  Animator* animator = player->GetComponent<Animator>();
  if (!animator) throw ContentError("player", player->name + " has no Animator");
  animator->SetController(&set.Require());
}

void PickPointScript::cook() {
  audiosour->PlayOneShot(foodMakeSound);
  cookingWaitPanel->SetActive(true);
  smoke->SetActive(true);
  foodMakeBar->SetActive(true);
}

void PickPointScript::cookWithoutSmoke() {
  audiosour->PlayOneShot(foodMakeSound);
  cookingWaitPanel->SetActive(true);
  foodMakeBar->SetActive(true);
}

void PickPointScript::cookingOff() {
  cookingWaitPanel->SetActive(false);
  smoke->SetActive(false);
  foodMakeBar->SetActive(false);
}

void PickPointScript::pickSoundPlay() {
  // Most steps switch the point off just before this, and a switched-off
  // source stays silent: the sound then plays where the point stood.
  AudioSource& source = *audiosour;
  if (source.gameObject().activeInHierarchy())
    source.PlayOneShot(pickSound);
  else
    AudioSource::PlayClipAtPoint(pickSound, transform().position(), source.volume);
}
void PickPointScript::placedOff() { placedObject->SetActive(false); }
void PickPointScript::pointOff() { gameObject().SetActive(false); }
void PickPointScript::allowFinish() { finishPoint->canFinish = true; }

void PickPointScript::finishStep() {
  placedOff();
  allowFinish();
  pointOff();
  pickSoundPlay();
}

void PickPointScript::trailOn() { footIndicator::FootOutBool = true; }
void PickPointScript::trailOff() { footIndicator::FootOutBool = false; }
void PickPointScript::step(int n) { GameManager::count = n; }

void PickPointScript::info(int k) {
  Screens().InterPanel->SetActive(true);
  Screens().InterText[k]->SetActive(true);
}

void PickPointScript::infoSwap(int k, int m) {
  Screens().InterPanel->SetActive(true);
  Screens().InterText[k]->SetActive(false);
  Screens().InterText[m]->SetActive(true);
}

void PickPointScript::pause(int n) {
  // Closing the panel hides exactly the text stored here.
  PlayerPrefs::SetInt(PrefKeys::kInter, n);
  Time::timeScale = 0;
}

void PickPointScript::result(int k) { Screens().obj[k]->SetActive(true); }
void PickPointScript::later(float seconds, const char* method) { Invoke(method, seconds); }
void PickPointScript::logCount() { Debug::Log("Count= " + std::to_string(GameManager::count)); }
void PickPointScript::show(const Ref<GameObject>& object) { object->SetActive(true); }
void PickPointScript::hide(const Ref<GameObject>& object) { object->SetActive(false); }

void PickPointScript::extraPoint(int k, bool shown) {
  DestroyPickupPoints::instance->pickPOints[k]->SetActive(shown);
}

void PickPointScript::startDialog() {
  // The first sentence's typing belongs to this point: it stops if the point goes.
  StartCoroutine(DialogText::instance->Type());
}

void PickPointScript::completeLevel() { Screens().Complete(); }
