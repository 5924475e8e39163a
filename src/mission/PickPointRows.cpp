// The level table: for each level, the point's tag and the step counter it
// needs, and what happens when the mother walks in. Rows are tried in order;
// the first that matches runs, at most one per entry. Levels without rows
// (0, 4, 6, 9, 12) may be finished from the start.
#include "level/UIManage.h"
#include "mission/PickPointScript.h"
#include "platform/core/Log.h"

using S = PickPointScript;

namespace {
// A null tag marks a row for whichever spot was entered. Where a level also has tagged rows, as 15
// and 17 do, the untagged one must stand last or it would hide them.
constexpr const char* kAny = nullptr;
[[maybe_unused]] constexpr int kAlways = PickPointScript::kAlways;  // clang counts constant uses as none
}  // namespace

// The table is built on the first call and the same vector is returned by reference afterwards.
// The actions capture nothing: the point they work on comes in as the argument, so one row serves
// all points with its tag.
const std::vector<PickPointScript::Row>& PickPointScript::Rows() {
  // Rows shared by several levels.
  static constexpr auto cookAndServe = [](S& s) {  // levels 2 and 7
    // The placed object goes at once and item 1 appears in her hands, while the rest waits for
    // ControlChange five seconds of game time later.
    s.swap(s.animcontroller); s.pin(); s.cook(); s.hold(1); s.placedOff(); s.later(5, "ControlChange");
  };
  static constexpr auto takeTheBasket = [](S& s) {  // "Point2" of levels 19 and 22
    // The counter becomes 3, which is what the Point3 row of both levels needs. Extra spot 5 is
    // switched off here and comes back in cookDinner.
    step(3); extraPoint(5, false); extraPoint(4, true); s.hold(0); s.placedOff(); s.pickSoundPlay();
    s.pointOff(); s.trailOn();
  };
  // The evening's closing steps of levels 19, 22 and 23: washing on the line,
  // dinner cooked, dinner served.
  static constexpr auto hangTheWashing = [](S& s) {
    // info and pause take the same number: info shows the text, and pause stores its index so that
    // closing the panel hides that one. A mismatch would leave the shown text on.
    step(4); s.pointOff(); show(UIManage::instance->level12cloths); s.dropOutcome(0); info(4); pause(4);
    s.trailOff();
  };
  static constexpr auto cookDinner = [](S& s) {
    // Moving the counter to 5 first means that walking in again during the five seconds no longer
    // matches this row, which needs 4, so the cooking is not scheduled twice.
    step(5); show(UIManage::husband1); extraPoint(5, true); s.swap(s.animcontroller); s.pin(); s.cook();
    s.later(5, "ControlChangeLevel1919"); s.trailOn();
  };
  static constexpr auto serveDinner = [](S& s) {
    // Setting the counter back to 0 ends the chain: the rows that need 1 to 5 stop matching. Item
    // 6 is switched off both on UIManage's player and on the body that walked in.
    result(2); s.dropOutcome(6); s.swap(s.animcontroller); step(0); s.drop(6); s.pointOff(); info(5); pause(5);
    s.trailOff(); extraPoint(6, true); s.allowFinish();
  };

  static const std::vector<Row> rows = [] {
    std::vector<Row> t = {
        {1, kAny, kAlways, [](S& s) { s.hold(0); s.finishStep(); }},
        {2, kAny, kAlways, cookAndServe},
        {3, kAny, kAlways, [](S& s) { s.hold(2); s.trailOn(); s.finishStep(); }},
        {5, kAny, kAlways, [](S& s) { s.hold(3); s.finishStep(); }},
        {7, kAny, kAlways, cookAndServe},
        {8, kAny, kAlways, [](S& s) { s.hold(4); s.finishStep(); }},
        {10, kAny, kAlways, [](S& s) { s.pin(); s.later(0.1f, "ControlChange"); }},
        {11, kAny, kAlways, [](S& s) { s.hold(0); s.placedOff(); s.allowFinish(); s.pickSoundPlay(); s.pointOff(); }},
        {13, kAny, kAlways, [](S& s) {
           // Differs from cookAndServe: nothing is put in her hands, the placed object stays for
           // now, and the trail comes on.
           s.swap(s.animcontroller); s.pin(); s.cook(); s.later(5, "ControlChange"); s.trailOn();
         }},
        {14, kAny, kAlways, [](S& s) { s.hold(7); s.finishStep(); }},

        {15, "Point", kAlways, [](S& s) { s.hold(8); s.placedOff(); s.pointOff(); s.trailOn(); s.pickSoundPlay(); }},
        {15, "Point1", kAlways, [](S& s) { s.hold(9); s.placedOff(); s.pointOff(); s.pickSoundPlay(); }},
        {15, "Point2", kAlways, [](S& s) {
           // Takes away items 8 and 9, which Point and Point1 gave her, before handing her 10. No
           // row of this level looks at the counter, so both drops run whichever spots she visited
           // before.
           s.drop(8); s.drop(9); s.hold(10); s.placedOff(); s.pointOff(); s.trailOff(); s.allowFinish(); info(7);
           pause(7); s.pickSoundPlay();
         }},
        {15, kAny, kAlways, [](S& s) { s.pickSoundPlay(); }},

        {16, kAny, kAlways, [](S& s) {
           // The one-second delay counts game time, and pause stops game time, so ControlChange
           // comes due only after the text is closed and a further second has passed.
           s.swap(s.animcontroller); s.pin(); s.trailOn(); s.later(1, "ControlChange"); info(6); pause(6);
         }},

        {17, "Point", kAlways, [](S& s) { step(1); s.hold(0); s.placedOff(); s.pointOff(); logCount(); }},
        {17, "Point1", 1, [](S& s) {
           // The level runs 1, 2, 0: Point sets 1, this row needs 1 and sets 2, Point2 needs 2 and
           // sets 0. An entry out of turn falls through to the untagged row, which only logs the
           // count.
           step(2); s.drop(0); s.placedOff(); s.pointOff(); s.trailOn(); info(2); pause(2); logCount();
         }},
        {17, "Point2", 2, [](S& s) {
           s.swap(s.animcontroller); s.pin(); s.cook(); s.later(5, "ControlChange"); s.trailOff(); step(0);
           logCount();
         }},
        {17, kAny, kAlways, [](S&) { logCount(); }},

        {18, "Point", kAlways, [](S& s) { step(1); s.pointOff(); s.trailOn(); info(0); pause(0); }},
        {18, "Point1", 1, [](S& s) {
           // The number in a delayed method's name does not tie it to a level:
           // ControlChangeLevel19 is scheduled by rows of levels 18, 19, 20 and 21.
           step(2); s.swap(s.animcontroller); s.pin(); s.cook(); s.later(5, "ControlChangeLevel19"); s.trailOff();
         }},
        {18, "Point2", 2, [](S& s) {
           step(3); result(0); s.swap(s.animcontroller); s.drop(1); hide(UIManage::husband1); s.pointOff();
           s.trailOn(); info(1); pause(1);
         }},
        {18, "Point3", 3, [](S& s) {
           extraPoint(0, true); show(UIManage::husbandActive); step(0); s.allowFinish(); s.hold(4); s.placedOff();
           s.pointOff(); s.trailOff();
         }},

        {19, "Point", kAlways, [](S& s) { step(1); s.pin(); s.later(0.1f, "ControlChangeLevel19"); s.trailOn(); }},
        {19, "Point1", 1, [](S& s) {
           step(2); result(1); s.swap(s.animcontroller); s.drop(5); hide(UIManage::husband1); s.pointOff(); info(3);
           pause(3); s.trailOff();
         }},
        {19, "Point2", 2, takeTheBasket},

        {20, "Point", kAlways, [](S& s) {
           // The text is shown without a pause, so game time runs on and the 0.1 s call comes due
           // while the panel is open.
           step(1); s.pin(); info(17); s.later(0.1f, "ControlChangeLevel19"); s.trailOn();
         }},
        {20, "Point1", 1, [](S& s) {
           step(2); s.drop(12); s.swap(s.animcontroller); s.pin(); s.cookWithoutSmoke();
           s.later(5, "ControlChangeLevel21"); s.pointOff(); s.allowFinish(); s.trailOff();
         }},

        {21, "Point", kAlways, [](S& s) {
           step(1); show(s.child); s.pin(); s.later(0.1f, "ControlChangeLevel19"); info(9); s.trailOn();
         }},
        {21, "Point1", 1, [](S& s) { step(2); s.drop(5); s.later(0.5f, "fadeIn"); s.pointOff(); s.trailOff(); }},
        // She lays the girl down before the girl shows asleep in her bed; without
        // the drop the girl would be in her arms and in bed at once.
        {21, "Point2", 2, [](S& s) {
           // Unlike most steps this one does not switch the point off, because the typing started
           // by startDialog runs on this point and would stop with it.
           step(3); s.drop(18); result(5); s.swap(s.animcontroller); show(UIManage::instance->Conversation); s.startDialog();
           Debug::Log("panel will show"); s.pickSoundPlay(); s.trailOn();
         }},

        {22, "Point", kAlways, [](S& s) { step(1); s.pin(); s.later(0.1f, "ControlChangeLevel23"); info(11); s.trailOn(); }},
        {22, "Point1", 1, [](S& s) {
           // infoSwap hides text 11, which Point left open, and shows 10, so pause gets 10. The
           // animation set is swapped twice and the later one stays. Items 5 and 13 go before 14
           // appears, so she does not hold them together.
           step(2); result(6); s.swap(s.animcontroller); s.drop(5); s.placedOff(); s.pointOff(); infoSwap(11, 10);
           s.drop(13); s.hold(14); s.swap(s.lev23AnimControler); pause(10); s.trailOff();
         }},
        {22, "Point2", 2, takeTheBasket},

        {23, "Point9", kAlways, [](S& s) { step(1); info(18); s.pointOff(); }},
        {23, "Point", 1, [](S& s) {
           step(2); s.pin(); s.cookWithoutSmoke(); s.later(4, "ControlChangeLevel24"); s.trailOn();
         }},
        {23, "Point1", 2, [](S& s) {
           step(3); s.hold(15); hide(s.chlroine); s.placedOff(); s.pointOff(); infoSwap(12, 13); s.trailOff();
         }},
        {23, "Point2", 3, [](S& s) { step(4); s.swap(s.lev24AnimControler); s.later(1, "changeWaterColor"); }},

        {24, "Point", kAlways, [](S& s) {
           // She is pinned again after the swap, so the step leaves her in the entry pose whatever
           // the new animation set did to it.
           step(1); s.pin(); s.hold(16); s.swap(s.animcontroller2nd); info(14); s.pin(); s.pointOff(); s.trailOn();
         }},
        {24, "Point1", 1, [](S& s) {
           // The texts form a chain over three spots: Point shows 14, this row replaces it with
           // 15, and Point2 replaces 15 with 16. Changing one number means changing its neighbour.
           step(2); s.swap(s.animcontroller); s.drop(16); result(7); infoSwap(14, 15); s.pointOff(); s.trailOff();
         }},
        {24, "Point2", 2, [](S& s) { step(3); show(s.husband); infoSwap(15, 16); hide(s.mainInblue); s.pointOff(); }},
        {24, "Point3", 3, [](S& s) { step(4); s.pointOff(); completeLevel(); hide(s.endLevelNextBtn); s.trailOff(); }},
    };
    // The closing steps come after each evening level's own rows.
    for (int level : {19, 22, 23}) {
      // In levels 19 and 22 the counter needed here is the 3 that takeTheBasket sets; the chain
      // then goes 4, 5, 0. These rows are appended last, so an untagged row added above for level
      // 19, 22 or 23 would hide them.
      t.push_back({level, "Point3", 3, hangTheWashing});
      t.push_back({level, "Point4", 4, cookDinner});
      t.push_back({level, "Point5", 5, serveDinner});
    }
    return t;
  }();
  return rows;
}
