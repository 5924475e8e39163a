/*
 * Turns the mother's walk into a task spot into the story step that the level table holds for the
 * current level, tag and counter. OnTriggerEnter saves her body and pose, finds the row and runs
 * its actions on this point, and the actions call back into the vocabulary methods further down.
 * Steps that take time schedule a method by name, and SecondHalf looks up its work when the call
 * comes due. GameManager::count links the spots: steps write it, Update derives each spot's look
 * from it, and the next entry is matched against it. An entry must come before anything that uses
 * player.
 */
#include "mission/PickPointScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "guidance/SpotPulse.h"
#include "guidance/footIndicator.h"
#include "level/FinishPointScript.h"
#include "level/GameManager.h"
#include "level/PlayerController.h"
#include "level/UIManage.h"
#include "mission/DestroyPickupPoints.h"
#include "mission/LevelOfObject.h"
#include "mission/StepNeeds.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"
#include "story/DialogText.h"

void RegisterPickPointScript() {
  // The strings are the names the content check looks up and the names that rows hand to later().
  // Renaming a member means keeping its string in step with those uses.
  ClassRegistry::Register<PickPointScript>("PickPointScript", [](ClassBuilder<PickPointScript>& c) {
    // Which fields a point needs depends on its level's rows; none is needed by all.
    c.Field("placedObject", &PickPointScript::placedObject);
    c.Field("finishPoint", &PickPointScript::finishPoint)
        .Optional("only a step that allows the finish uses it, and the content check names it where a row needs it");
    c.Field("animcontroller", &PickPointScript::animcontroller);
    c.Field("animcontroller2nd", &PickPointScript::animcontroller2nd);
    c.Field("chlroine", &PickPointScript::chlroine);
    c.Field("lev23AnimControler", &PickPointScript::lev23AnimControler);
    c.Field("lev24AnimControler", &PickPointScript::lev24AnimControler);
    c.Field("water", &PickPointScript::water);
    c.Field("player", &PickPointScript::player);
    c.Field("pickSound", &PickPointScript::pickSound)
        .Optional("a spot without one is entered silently; where a level's row plays it, the content check names it");
    c.Field("foodMakeSound", &PickPointScript::foodMakeSound).Optional("only a level whose step cooks uses it, and the content check names it where a row needs it");
    c.Field("cookingWaitPanel", &PickPointScript::cookingWaitPanel).Optional("only a level whose step cooks uses it, and the content check names it where a row needs it");
    c.Field("smoke", &PickPointScript::smoke).Optional("only a level whose step cooks uses it, and the content check names it where a row needs it");
    c.Field("foodMakeBar", &PickPointScript::foodMakeBar).Optional("only a level whose step cooks uses it, and the content check names it where a row needs it");
    c.Field("image", &PickPointScript::image);
    c.Field("momNewSpawner", &PickPointScript::momNewSpawner);
    c.Field("child", &PickPointScript::child);
    c.Field("endLevelNextBtn", &PickPointScript::endLevelNextBtn);
    c.Field("husband", &PickPointScript::husband);
    c.Field("mainInblue", &PickPointScript::mainInblue);
    c.Field("place", &PickPointScript::place);
    c.Field("waitingLook", &PickPointScript::waitingLook).Optional("a spot without a waiting look keeps its own look while it waits its turn");
    c.Field("waitText", &PickPointScript::waitText);
    // A new delayed half needs a line here, a one-line method further down and its actions in the
    // level table, all under the same name.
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

// Dereferences the instance without a test, so a UIManage must exist before a step touches panels,
// texts or result props.
UIManage& Screens() { return *UIManage::instance; }
}  // namespace

void PickPointScript::Start() {
  audiosour.Set(GetComponent<AudioSource>());
  audiosour.SetFieldName("audiosour");
  rend.Set(GetComponent<MeshRenderer>());
  rend.SetFieldName("rend");
  rend->enabled = true;  // the marker shows
  // Kept before Update can replace the material, so that the spot gets its own look back when its
  // turn comes.
  ownLook = rend->material;
  lookLevel = Progress::StoredLevel();
  // Any value other than the present count would do: with a count of 0 this stores -1, the first
  // Update sees a difference and sets the look.
  lookCounter = GameManager::count - 1;  // the first frame decides the look
}

void PickPointScript::Update() {
  // The look follows the step counter; the level does not change while it plays.
  if (GameManager::count == lookCounter) return;
  lookCounter = GameManager::count;
  // The flag is updated even for a spot without a waiting look, because notItsTurn() reports it to
  // others.
  waiting = LevelTable::NotItsTurn(lookLevel, gameObject().tag.c_str(), lookCounter);
  if (!waitingLook.missing()) rend->material = waiting ? waitingLook : ownLook;
}

void PickPointScript::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  GameObject& mother = other.gameObject();
  // Body and pose are stored before the row runs, since pin, hold, drop and swap work on them.
  // Delayed halves use the same values, so a newer entry replaces what a pending half will see.
  player.Set(&mother);
  p = mother.transform().position();
  r = mother.transform().rotation();
  // The level is read afresh at every entry, never cached.
  const int level = Progress::StoredLevel();
  // Both lookups come before the actions because a step changes the counter. A row that needs 1
  // and sets 2 would look out of turn if this were asked afterwards.
  const bool early = LevelTable::NotItsTurn(level, gameObject().tag.c_str(), GameManager::count);
  const Row* row = FindRow(level, gameObject().tag, GameManager::count);
  // Cleared for each entry; a step that plays the sound sets it again, and AnswerTheEntry then
  // stays quiet.
  pickSoundPlayed = false;
  if (row) row->actions(*this);
  // An early entry gets the hint and no pulse, even if a row ran. With no row and no early turn,
  // nothing is said or played.
  if (early) SayWhatComesFirst();
  else if (row) AnswerTheEntry();
}

void PickPointScript::AnswerTheEntry() {
  // An entry that counts is seen and heard, whatever its step does.
  if (!pickSoundPlayed && !pickSound.missing() && !audiosour.missing()) pickSoundPlay();
  if (!SpotPulse::instance.missing()) SpotPulse::instance->Play(transform());
}

void PickPointScript::SayWhatComesFirst() const {
  // The spot whose turn it is, in the order the arrow takes them.
  const LevelRow* row = LevelTable::Find(Progress::StoredLevel());
  if (!row) return;
  // The outer loop follows the arrow's order, so the earliest spot whose turn it is wins and the
  // search ends there. Spots with an empty place are passed over, since the line would have no
  // name to give. With "the water tank" it reads "Not yet: first the water tank."
  for (const char* tag : row->arrowLooksAt)
    for (PickPointScript* other : World::FindObjectsOfType<PickPointScript>())
      if (other->gameObject().tag == tag && !other->place.empty() &&
          !LevelTable::NotItsTurn(Progress::StoredLevel(), tag, GameManager::count)) {
        UIManage::instance->NotYet("Not yet: first " + other->place + ".");
        return;
      }
}

const PickPointScript::Row* PickPointScript::FindRow(int level, const std::string& tag, int counter) {
  return LevelTable::FindStep(level, tag.c_str(), counter);
}

// ---- What the content must give a point: the recorder runs the same
// steps, so the content check names a missing field before anyone plays. ----

std::vector<std::string> PickPointScript::FieldsNeeded(int level, const std::string& tag) {
  // The set removes repeats and sorts the names, which fixes the order of the reports.
  const std::set<std::string> n = StepNeeds::FieldsOf(level, tag);
  return {n.begin(), n.end()};
}

void PickPointScript::CheckContent(PickPointScript& point, const ContentReport& report) {
  const int level = LevelOfObject::Find(point.gameObject());
  if (level < 0) return;  // not part of a level: nothing to say
  const ClassDesc* desc = ClassRegistry::Find("PickPointScript");
  // foodMakeBar alone does not show that a spot opens the waiting panel, because cookingOff uses
  // it too. Only the two cook methods play foodMakeSound, so both names together mean that the
  // panel is started here and needs a caption.
  const std::vector<std::string> needs = FieldsNeeded(level, point.gameObject().tag);
  // A spot that starts the waiting panel says on it what she is doing.
  if (point.waitText.empty() && std::find(needs.begin(), needs.end(), "foodMakeBar") != needs.end() &&
      std::find(needs.begin(), needs.end(), "foodMakeSound") != needs.end())
    report("waitText", "missing text: a " + point.gameObject().tag + " of level " + std::to_string(level) +
                           " shows the waiting panel and needs PickPointScript.waitText");
  for (const std::string& name : needs) {
    // An unregistered name gives null and is skipped without a report, so the needed names must
    // match the strings in RegisterPickPointScript.
    const FieldDesc* field = desc ? desc->FindField(name) : nullptr;
    if (field && field->isEmptyRef && field->isEmptyRef(&point))
      report(name, "missing reference: a " + point.gameObject().tag + " of level " + std::to_string(level) +
                       " needs PickPointScript." + name);
  }
}

// ---- The second halves, called by name a few seconds of game time after
// she walked in. They still run when the point has been switched off
// meanwhile, and pin her to the pose of her last entry. ----

void PickPointScript::SecondHalf(const char* method) {
  // The level is read afresh when the call comes due.
  if (StepActions own = LevelTable::LevelHalf(Progress::StoredLevel(), method)) own(*this);
  // The level's own part is optional and runs first. The shared part is called without a test, so
  // SharedHalf must return something callable for each name used below.
  LevelTable::SharedHalf(method)(*this);
}

// Invoke takes only a name and a delay, so each delayed half needs a method without arguments that
// passes its own name on to the table lookup.
void PickPointScript::ControlChange() { SecondHalf("ControlChange"); }
void PickPointScript::ControlChangeLevel19() { SecondHalf("ControlChangeLevel19"); }
void PickPointScript::ControlChangeLevel1919() { SecondHalf("ControlChangeLevel1919"); }
void PickPointScript::ControlChangeLevel21() { SecondHalf("ControlChangeLevel21"); }
void PickPointScript::ControlChangeLevel23() { SecondHalf("ControlChangeLevel23"); }
void PickPointScript::ControlChangeLevel24() { SecondHalf("ControlChangeLevel24"); }
void PickPointScript::changeWaterColor() { SecondHalf("changeWaterColor"); }
void PickPointScript::fadeIn() { SecondHalf("fadeIn"); }
void PickPointScript::fadeOut() { SecondHalf("fadeOut"); }

// ---- The step vocabulary, performed ----

PlayerController& PickPointScript::heldItems() {
  // Looked up on the body that walked in, every time.
  PlayerController* holder = player->GetComponent<PlayerController>();
  // The error names the body that walked in, which tells the content author which object lacks the
  // component.
  if (!holder) throw ContentError("player", player->name + " has no PlayerController");
  return *holder;
}

// The item's index picks the object directly and is not checked, so the objects list must be in
// Item order and long enough.
void PickPointScript::hold(Item item) { heldItems().objects[IndexOf(item)]->SetActive(true); }
void PickPointScript::drop(Item item) { heldItems().objects[IndexOf(item)]->SetActive(false); }
// Works on the player that UIManage holds and not on the body that walked in, so the two kinds of
// drop can reach different objects.
void PickPointScript::dropOutcome(Item item) { Screens().player->objects[IndexOf(item)]->SetActive(false); }

void PickPointScript::pin() {
  // Restores position and rotation together from the last entry; wherever she has moved since then
  // is overwritten.
  Transform& t = player->transform();
  t.SetPosition(p);
  t.SetRotation(r);
}

void PickPointScript::swap(AnimSet set) {
  // The last branch catches whatever is not listed before it, so a new AnimSet value would get
  // lev24AnimControler until it has a branch of its own.
  const Ref<AnimatorController>& controller = set == AnimSet::Step         ? animcontroller
                                              : set == AnimSet::SecondHalf ? animcontroller2nd
                                              : set == AnimSet::Lev23      ? lev23AnimControler
                                                                           : lev24AnimControler;
  Animator* animator = player->GetComponent<Animator>();
  if (!animator) throw ContentError("player", player->name + " has no Animator");
  animator->SetController(&controller.Require());
}

void PickPointScript::ShowWaitText() {
  // The panel's first text is its caption: what she is doing while the bar fills.
  if (waitText.empty()) return;  // the caption stays as it is
  // A panel without a Text child simply keeps its look; the cooking goes on without a caption.
  if (Text* caption = cookingWaitPanel->GetComponentInChildren<Text>(true)) caption->text = waitText;
}

void PickPointScript::cook() {
  // The sound goes through this point's own source. The three objects switched on here stay on
  // until cookingOff, which the delayed half has to bring about.
  audiosour->PlayOneShot(foodMakeSound);
  cookingWaitPanel->SetActive(true);
  ShowWaitText();
  smoke->SetActive(true);
  foodMakeBar->SetActive(true);
}

void PickPointScript::cookWithoutSmoke() {
  audiosour->PlayOneShot(foodMakeSound);
  cookingWaitPanel->SetActive(true);
  ShowWaitText();
  foodMakeBar->SetActive(true);
}

// Switches the smoke off even if cookWithoutSmoke started the cooking, so smoke must be filled for
// steps that end this way.
void PickPointScript::cookingOff() {
  cookingWaitPanel->SetActive(false);
  smoke->SetActive(false);
  foodMakeBar->SetActive(false);
}

void PickPointScript::pickSoundPlay() {
  // Tells AnswerTheEntry that this entry has had its sound, so that it is not heard twice.
  pickSoundPlayed = true;
  // Most steps switch the point off just before this, and a switched-off
  // source stays silent: the sound then plays where the point stood.
  AudioSource& source = *audiosour;
  // The test is on the whole hierarchy, so a point whose parent was switched off also takes the
  // second way, which passes on the source's volume.
  if (source.gameObject().activeInHierarchy())
    source.PlayOneShot(pickSound);
  else
    AudioSource::PlayClipAtPoint(pickSound, transform().position(), source.volume);
}
void PickPointScript::placedOff() { placedObject->SetActive(false); }
void PickPointScript::pointOff() { gameObject().SetActive(false); }
// Only opens the finish; reaching it is up to the finish point. Needs finishPoint filled, which
// the content check asks for.
void PickPointScript::allowFinish() { finishPoint->canFinish = true; }

// The trail is one static flag shared by all spots, so the last step to set it decides.
void PickPointScript::trailOn() { footIndicator::FootOutBool = true; }
void PickPointScript::trailOff() { footIndicator::FootOutBool = false; }
// Writes the counter shared by all spots. Each active spot notices the change in its next Update
// and works out its look again.
void PickPointScript::step(int counter) { GameManager::count = counter; }

void PickPointScript::info(Info text) {
  // Adds a text without hiding others, so a step that follows an open text uses infoSwap instead.
  Screens().InterPanel->SetActive(true);
  Screens().InterText[IndexOf(text)]->SetActive(true);
}

void PickPointScript::infoSwap(Info shown, Info next) {
  Screens().InterPanel->SetActive(true);
  Screens().InterText[IndexOf(shown)]->SetActive(false);
  Screens().InterText[IndexOf(next)]->SetActive(true);
}

void PickPointScript::pause(Info text) {
  // Closing the panel hides exactly the text stored here.
  PlayerPrefs::SetInt(PrefKeys::kInter, IndexOf(text));
  // Delayed halves count game time, so they wait as well. Nothing in this class starts time again.
  Time::timeScale = 0;
}

void PickPointScript::result(Result prop) {
  // The clothes on the line have a field of their own in UIManage; the other props are found by
  // index in obj, which must follow the order of Result.
  UIManage& screens = Screens();
  (prop == Result::ClothesOnLine ? screens.level12cloths : screens.obj[IndexOf(prop)])->SetActive(true);
}

// The delay comes first here but second in Invoke. The name must be one of the methods registered
// above.
void PickPointScript::later(float seconds, const char* method) { Invoke(method, seconds); }
void PickPointScript::logCount() { Debug::Log("Count= " + std::to_string(GameManager::count)); }
void PickPointScript::log(const char* line) { Debug::Log(line); }

Ref<GameObject>& PickPointScript::FigureObject(Figure figure) {
  // Some figures belong to UIManage and are shared, others are fields of this point, so the same
  // Figure can mean a different object at another spot. A reference is returned, so the caller
  // reads the object set at that moment.
  switch (figure) {
    case Figure::HusbandAtTable: return UIManage::husband1;
    case Figure::HusbandAtDoor: return UIManage::husbandActive;
    case Figure::DialogPanel: return Screens().Conversation;
    case Figure::Child: return child;
    case Figure::Chlorine: return chlroine;
    case Figure::CleanWater: return water;
    case Figure::HusbandHome: return husband;
    case Figure::Painter: return mainInblue;
    case Figure::NextButton: return endLevelNextBtn;
    case Figure::FadeCover: break;
  }
  // FadeCover arrives here by its break; a new Figure without a case would also end up as the fade
  // cover.
  return image;
}

void PickPointScript::show(Figure figure) { FigureObject(figure)->SetActive(true); }
void PickPointScript::hide(Figure figure) { FigureObject(figure)->SetActive(false); }

void PickPointScript::extraPoint(int k, bool shown) {
  // k indexes the shared list without a check, so it must lie between 0 and the list's size minus
  // one.
  DestroyPickupPoints::instance->pickPOints[k]->SetActive(shown);
}

void PickPointScript::startDialog() {
  // The first sentence's typing belongs to this point: it stops if the point goes.
  StartCoroutine(DialogText::instance->Type());
}

void PickPointScript::completeLevel() { Screens().Complete(); }

void PickPointScript::moveToNewSpawn() {
  // Moves only her position and keeps her rotation. The saved pose is not updated, so a later pin
  // would take her back to where she entered.
  player->transform().SetPosition(momNewSpawner->transform().position());
}
