// What the content must give a pick point for its level's steps (the row it
// runs and the delayed half that row schedules), so the content check names
// a missing field before anyone plays.
#include <initializer_list>
#include <set>

#include "mission/LevelOfObject.h"
#include "mission/PickPointScript.h"
#include "platform/core/ClassRegistry.h"

namespace {
using Needs = std::set<std::string>;

// Fields are only ever inserted, and the set drops repeats, so the helpers may overlap: a field
// that both a step and its delayed half use is listed once.
void Add(Needs& n, std::initializer_list<const char*> fields) {
  for (const char* f : fields) n.insert(f);
}
void Cook(Needs& n) { Add(n, {"foodMakeSound", "cookingWaitPanel", "smoke", "foodMakeBar"}); }
// Leaves out smoke because cookWithoutSmoke never touches it; a point may still need it through
// Closing.
void CookWithoutSmoke(Needs& n) { Add(n, {"foodMakeSound", "cookingWaitPanel", "foodMakeBar"}); }
// The closing sequence of the delayed halves.
void Closing(Needs& n, bool allowsFinish, bool swapsToSecondSet) {
  // cookingOff reaches through the panel, the smoke and the bar together, so a closing sequence
  // needs smoke even after a step that lit none.
  Add(n, {"placedObject", "pickSound", "cookingWaitPanel", "smoke", "foodMakeBar"});
  if (allowsFinish) Add(n, {"finishPoint"});
  if (swapsToSecondSet) Add(n, {"animcontroller2nd"});
}
void FinishStep(Needs& n) { Add(n, {"placedObject", "finishPoint", "pickSound"}); }
void CookAndServe(Needs& n) {  // a stove step and its delayed half
  Add(n, {"animcontroller", "placedObject"});
  Cook(n);
  Closing(n, true, true);
}

// The evening's closing spots of levels 19, 22 and 23 and its basket spot.
bool EveningNeeds(const std::string& tag, Needs& n) {
  // Point3 adds no field, since hanging the washing touches only the point itself and things
  // UIManage holds. Point4 asks for no finishPoint because the finish is allowed one spot later,
  // at Point5.
  if (tag == "Point2") Add(n, {"placedObject", "pickSound"});
  if (tag == "Point4") {
    Add(n, {"animcontroller"});
    Cook(n);
    Closing(n, false, true);
  }
  if (tag == "Point5") Add(n, {"animcontroller", "finishPoint"});
  return tag == "Point2" || tag == "Point3" || tag == "Point4" || tag == "Point5";
}

// Mirrors the rows by hand, so a row that starts to use another field needs the same change here.
// Levels with a single untagged row ignore the tag. A level without a case, or a tag without a
// branch, gives an empty set, as "Point" of level 18 does.
Needs NeedsOf(int level, const std::string& tag) {
  Needs n;
  switch (level) {
    case 1: case 3: case 5: case 8: case 11: case 14:
      FinishStep(n);
      break;
    case 2: case 7: case 13:
      CookAndServe(n);
      break;
    // The row only pins her and schedules ControlChange 0.1 s later, so these needs all come from
    // the delayed half.
    case 10:
      Closing(n, true, true);
      break;
    case 15:
      Add(n, {"pickSound"});
      if (tag == "Point" || tag == "Point1" || tag == "Point2") Add(n, {"placedObject"});
      if (tag == "Point2") Add(n, {"finishPoint"});
      break;
    case 16:
      Add(n, {"animcontroller"});
      Closing(n, true, true);
      break;
    case 17:
      if (tag == "Point" || tag == "Point1") Add(n, {"placedObject"});
      if (tag == "Point2") CookAndServe(n);
      break;
    case 18:
      if (tag == "Point1") {
        Add(n, {"animcontroller"});
        Cook(n);
        Closing(n, false, true);
      }
      if (tag == "Point2") Add(n, {"animcontroller"});
      if (tag == "Point3") Add(n, {"finishPoint", "placedObject"});
      break;
    case 19:
      if (tag == "Point") Closing(n, false, true);
      if (tag == "Point1") Add(n, {"animcontroller"});
      EveningNeeds(tag, n);
      break;
    case 20:
      if (tag == "Point") Closing(n, false, true);
      if (tag == "Point1") {
        // The step itself allows the finish, so finishPoint is named here and Closing gets false.
        // Closing still adds smoke, although this step cooks without it.
        Add(n, {"animcontroller", "finishPoint"});
        CookWithoutSmoke(n);
        Closing(n, false, true);
      }
      break;
    case 21:
      if (tag == "Point") {
        Add(n, {"child"});
        Closing(n, false, true);
      }
      // The step touches neither field; the fade it schedules 0.5 s later does.
      if (tag == "Point1") Add(n, {"image", "momNewSpawner"});
      if (tag == "Point2") Add(n, {"animcontroller", "pickSound"});
      break;
    case 22:
      if (tag == "Point") Closing(n, false, false);
      // The step swaps her animation set twice, so both controllers must be filled.
      if (tag == "Point1") Add(n, {"animcontroller", "placedObject", "lev23AnimControler"});
      EveningNeeds(tag, n);
      break;
    case 23:
      if (tag == "Point") {
        CookWithoutSmoke(n);
        Add(n, {"placedObject", "pickSound", "smoke", "water"});  // the bucket filled 4 s later
      }
      if (tag == "Point1") Add(n, {"chlroine", "placedObject"});
      // Point2 has a row of its own in level 23; the else keeps EveningNeeds from asking it for
      // the basket's placedObject and pickSound.
      if (tag == "Point2") Add(n, {"lev24AnimControler"});
      else EveningNeeds(tag, n);
      break;
    case 24:
      if (tag == "Point") Add(n, {"animcontroller2nd"});
      if (tag == "Point1") Add(n, {"animcontroller"});
      if (tag == "Point2") Add(n, {"husband", "mainInblue"});
      if (tag == "Point3") Add(n, {"endLevelNextBtn"});
      break;
    default:
      break;
  }
  return n;
}

}  // namespace

std::vector<std::string> PickPointScript::FieldsNeeded(int level, const std::string& tag) {
  // The set hands the names over sorted and without repeats, so reports come in a stable order.
  const Needs n = NeedsOf(level, tag);
  return {n.begin(), n.end()};
}

void PickPointScript::CheckContent(PickPointScript& point, const ContentReport& report) {
  const int level = LevelOfObject::Find(point.gameObject());
  if (level < 0) return;  // not part of a level: nothing to say
  const ClassDesc* desc = ClassRegistry::Find("PickPointScript");
  for (const std::string& name : FieldsNeeded(level, point.gameObject().tag)) {
    // A name that is not registered as a field yields null and is passed over without a report, so
    // the strings above must match the registered names exactly.
    const FieldDesc* field = desc ? desc->FindField(name) : nullptr;
    if (field && field->isEmptyRef && field->isEmptyRef(&point))
      report(name, "missing reference: a " + point.gameObject().tag + " of level " + std::to_string(level) +
                       " needs PickPointScript." + name);
  }
}
