// Euler angles, directions and parent/child placement.
#include <algorithm>
#include <cmath>
#include <functional>

#include "CoreProbes.h"
#include "platform/core/ContentError.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace {
// Angle difference folded into [0, 180], so 359.9 and 0 are close.
float AngleGap(float a, float b) {
  // The remainder drops whole turns, and a gap above 180 is measured the other way round: 359.9
  // against 0 gives 0.1.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol) << Math::ToString(got) << " vs " << Math::ToString(want);
  EXPECT_NEAR(got.y, want.y, tol) << Math::ToString(got) << " vs " << Math::ToString(want);
  EXPECT_NEAR(got.z, want.z, tol) << Math::ToString(got) << " vs " << Math::ToString(want);
}
}  // namespace

TEST(MathEuler, AnglesRoundTripAwayFromGimbalLock) {
  struct Case {
    Vector3 in;
    Vector3 out;  // as EulerAngles reports them, each in [0, 360)
  };
  // Inputs outside [0, 360) come back folded: -30 as 330, and 725 as 5 after two full turns. Pitch
  // stays short of 90 either way, because at 90 yaw and roll turn about the same axis and the
  // three angles are no longer unique.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{30, 45, 60}, {30, 45, 60}},     {{-30, 200, 10}, {330, 200, 10}},
      {{10, -45, -170}, {10, 315, 190}}, {{89, 0, 0}, {89, 0, 0}},       {{-80, 270, 359}, {280, 270, 359}},
      {{45, 90, 0}, {45, 90, 0}},     {{0, 0, 90}, {0, 0, 90}},         {{5, 725, 0}, {5, 5, 0}},
  };
  for (const Case& c : cases) {
    Vector3 got = Math::EulerAngles(Math::Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(got[i], 0.0f);
      EXPECT_LT(got[i], 360.0f);
      // Compared as a gap on the circle, since rounding may report an expected 0 as 359.99, which
      // is right but far off as a plain number.
      EXPECT_LT(AngleGap(got[i], c.out[i]), 0.01f) << Math::ToString(c.in) << " gave " << Math::ToString(got);
    }
  }
}

TEST(MathEuler, AnglesApplyZThenXThenY) {
  // Roll first, then pitch, then yaw: the roll must not move the forward axis.
  Quaternion q = Math::Euler(30, 90, 45);
  // In a quaternion product the rightmost factor acts first, so this reads roll about z, pitch
  // about x, yaw about y.
  Quaternion composed = Math::AngleAxis(90, {0, 1, 0}) * Math::AngleAxis(30, {1, 0, 0}) *
                        Math::AngleAxis(45, {0, 0, 1});
  ExpectNear(q * Vector3(1, 2, 3), composed * Vector3(1, 2, 3));
  ExpectNear(q * Vector3(0, 0, 1), Math::Euler(30, 90, 0) * Vector3(0, 0, 1));
}

// A yaw of 90 carries +z to +x and +x to -z and leaves y alone; the placement tests below rely on
// the same directions.
TEST_F(CoreTest, DirectionsOfATurnedObject) {
  Transform& t = Make("Mother")->transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.right(), {0, 0, -1});
  ExpectNear(t.up(), {0, 1, 0});
  t.SetEulerAngles({-90, 0, 0});  // pitch up
  ExpectNear(t.forward(), {0, 1, 0});
}

TEST_F(CoreTest, LookAtPointsForwardAtTheTarget) {
  GameObject* parent = Make("Room");
  // The parent is turned and moved so that LookAt has to work in world space: a result written as
  // if the parent had no turn would miss by 37 degrees.
  parent->transform().SetEulerAngles({0, 37, 0});
  parent->transform().SetLocalPosition({2, 0, 1});
  Transform& eye = Make("Camera", parent)->transform();
  eye.SetLocalPosition({1, 2, 3});
  // The eye stands at about (4.6, 2, 2.8). The targets lie level with it, below and above, but
  // none straight up or down, where an upright direction would not be defined.
  const Vector3 targets[] = {{10, 2, 7}, {-4, 0, -4}, {0, 8, 1}, {3, -5, 2}};
  for (const Vector3& target : targets) {
    eye.LookAt(target);
    Vector3 want = glm::normalize(target - eye.position());
    ExpectNear(eye.forward(), want);
    // A level right axis alone would also allow an upside-down camera, so up must point above the
    // horizon as well.
    EXPECT_GT(glm::dot(eye.up(), Vector3(0, 1, 0)), 0.0f) << "stays upright";
    EXPECT_NEAR(eye.right().y, 0.0f, 1e-4f) << "no roll";
  }
}

TEST_F(CoreTest, ChildPlacementFollowsParentRotationAndScale) {
  GameObject* table = Make("Table");
  table->transform().SetLocalPosition({10, 0, 0});
  table->transform().SetEulerAngles({0, 90, 0});
  table->transform().SetLocalScale({2, 2, 2});
  Transform& cup = Make("Cup", table)->transform();
  cup.SetLocalPosition({1, 0.5f, 0});
  cup.SetLocalEulerAngles({0, 90, 0});
  // Scale, then turn, then move: (1, 0.5, 0) doubles to (2, 1, 0), the yaw of 90 makes it (0, 1,
  // -2), and adding (10, 0, 0) gives (10, 1, -2).
  ExpectNear(cup.position(), {10, 1, -2});
  ExpectNear(cup.forward(), {0, 0, -1});  // two quarter turns
  ExpectNear(cup.lossyScale(), {2, 2, 2});
  ExpectNear(table->transform().InverseTransformPoint(cup.position()), {1, 0.5f, 0});

  cup.SetPosition({12, 4, 0});
  ExpectNear(cup.position(), {12, 4, 0});
  // The same steps undone: (12, 4, 0) less the table's place is (2, 4, 0), turned back it is (0,
  // 4, 2), and halved it is (0, 2, 1).
  ExpectNear(cup.localPosition(), {0, 2, 1});
}

TEST_F(CoreTest, SetParentKeepsOrDropsTheWorldPlacement) {
  for (bool stays : {true, false}) {
    // Each round starts from an empty scene; objects left from the first round would upset the
    // root lists and the lookup of /Cup.
    Runtime::Get().Reset();
    GameObject* hand = Make("Hand");
    hand->transform().SetLocalPosition({1, 1, 1});
    hand->transform().SetEulerAngles({0, 90, 0});
    hand->transform().SetLocalScale({2, 2, 2});
    GameObject* cup = Make("Cup");
    cup->transform().SetLocalPosition({3, 1, 1});
    Live(hand);
    Live(cup);

    cup->transform().SetParent(&hand->transform(), stays);
    ASSERT_EQ(cup->transform().parent(), &hand->transform());
    // A parented object is no longer a root, so the hand stands alone in the list.
    EXPECT_EQ(Runtime::Get().scene().roots(), std::vector<GameObject*>{hand});
    if (stays) {
      ExpectNear(cup->transform().position(), {3, 1, 1});
      ExpectNear(cup->transform().forward(), {0, 0, 1});
      ExpectNear(cup->transform().lossyScale(), {1, 1, 1});
      // Keeping the world placement means new local values: (3, 1, 1) less the hand's (1, 1, 1) is
      // (2, 0, 0), turned back (0, 0, 2), halved (0, 0, 1).
      ExpectNear(cup->transform().localPosition(), {0, 0, 1});
    } else {
      ExpectNear(cup->transform().localPosition(), {3, 1, 1});
      // Here the local values stay and the world ones change: (3, 1, 1) doubles to (6, 2, 2),
      // turns to (2, 2, -6) and moves by (1, 1, 1) to (3, 3, -5).
      ExpectNear(cup->transform().position(), {3, 3, -5});
      ExpectNear(cup->transform().forward(), {1, 0, 0});
    }

    // A null parent makes the cup a root again, whichever way it was attached.
    cup->transform().SetParent(nullptr, true);
    EXPECT_EQ(Runtime::Get().scene().roots().size(), 2u);
    EXPECT_EQ(World::Find("/Cup"), cup);
  }
}

TEST_F(CoreTest, SetParentRefusesALoop) {
  GameObject* a = Make("A");
  GameObject* b = Make("B", a);
  Live(a);
  EXPECT_THROW(a->transform().SetParent(&b->transform()), ContentError);
  // The refusal must come before anything is changed, so B still hangs under A.
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(CoreTest, ReparentingUnderAnInactiveObjectDisablesIt) {
  GameObject* box = Make("Box");
  box->SetActive(false);
  Probe* toy = LiveProbe("Toy");
  Live(box);
  toy->transform().SetParent(&box->transform());
  EXPECT_EQ(toy->count["OnDisable"], 1);
  toy->transform().SetParent(nullptr);
  // The first OnEnable came when the toy went live, the second on leaving the inactive box.
  EXPECT_EQ(toy->count["OnEnable"], 2);
}

// Runs without the fixture, so it resets the runtime itself before and after.
TEST(TransformFinite, NonFiniteValuesAreContentErrorsAndTheLastValueStays) {
  Runtime::Get().Reset();
  GameObject* g = Runtime::Get().scene().CreateObject("Box");
  GameObject* child = Runtime::Get().scene().CreateObject("Lid", g);
  g->transform().SetPosition({1, 2, 3});
  g->transform().SetEulerAngles({0, 90, 0});
  const float inf = INFINITY, nan = NAN;
  struct Case {
    const char* field;
    std::function<void()> set;
  };
  // The bad numbers come in through world, local and relative setters, and through a child whose
  // parent is turned, where the value passes through a conversion first. The error names the same
  // field by whichever way it came.
  const Case cases[] = {
      {"position", [&] { g->transform().SetPosition({inf, 0, 0}); }},
      {"position", [&] { g->transform().SetLocalPosition({0, nan, 0}); }},
      {"position", [&] { g->transform().Translate({0, 0, nan}); }},
      {"position", [&] { child->transform().SetPosition({0, 0, -inf}); }},
      {"rotation", [&] { g->transform().SetRotation(Quaternion(nan, 0, 0, 0)); }},
      {"rotation", [&] { g->transform().SetLocalEulerAngles({inf, 0, 0}); }},
      {"rotation", [&] { g->transform().Rotate({0, nan, 0}); }},
      {"scale", [&] { g->transform().SetLocalScale({1, inf, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    try {
      c.set();
      ADD_FAILURE() << "no content error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), c.field);
    }
    // The same objects serve all the cases, so after each one the whole placement is checked, the
    // child's included: a refused value must leave no trace.
    ExpectNear(g->transform().position(), {1, 2, 3});
    EXPECT_NEAR(g->transform().eulerAngles().y, 90, 1e-3);
    ExpectNear(g->transform().localScale(), {1, 1, 1});
    ExpectNear(child->transform().localPosition(), {0, 0, 0});
  }
  Runtime::Get().Reset();
}

TEST_F(CoreTest, TheWorldStampGrowsWhenTheObjectOrAParentMoves) {
  GameObject* room = Make("Room");
  GameObject* shelf = Make("Shelf", room);
  GameObject* cup = Make("Cup", shelf);
  Transform& t = cup->transform();
  uint64_t seen = t.worldStamp();
  (void)t.position();
  (void)shelf->transform().rotation();
  EXPECT_EQ(t.worldStamp(), seen) << "reading changes nothing";

  // The order matters: the fifth move takes the cup from the shelf to the room, which is what
  // makes the shelf a former parent for the last one.
  const std::vector<std::function<void()>> moves = {
      [&] { room->transform().SetPosition({1, 0, 0}); },
      [&] { shelf->transform().SetLocalScale({2, 2, 2}); },
      [&] { room->transform().Rotate({0, 10, 0}); },
      [&] { t.SetLocalEulerAngles({0, 5, 0}); },
      [&] { cup->transform().SetParent(&room->transform()); },
      [&] { shelf->transform().SetLocalPosition({0, 1, 0}); },  // no longer its parent: no change
  };
  for (size_t i = 0; i < moves.size(); ++i) {
    moves[i]();
    uint64_t now = t.worldStamp();
    if (i + 1 < moves.size())
      EXPECT_GT(now, seen) << "move " << i;
    else
      EXPECT_EQ(now, seen) << "a former parent's move";
    // Each move is measured against the stamp just before it, so one that failed to raise the
    // stamp cannot hide behind an earlier rise.
    seen = now;
  }
}

namespace {
// Takes the pending changes, which also empties the list, and sorts the names so that the tests do
// not depend on the order of recording.
std::vector<std::string> TakeChangedNames() {
  std::vector<Transform*> changed;
  Transform::TakeChanged(changed);
  std::vector<std::string> names;
  for (Transform* t : changed) names.push_back(t->gameObject().name);
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST_F(CoreTest, ChangesOnOrAboveAWatchedTransformAreListedOnceEach) {
  GameObject* house = Make("House");
  GameObject* room = Make("Room", house);
  GameObject* lamp = Make("Lamp", room);
  GameObject* rug = Make("Rug", room);
  GameObject* yard = Make("Yard");
  // Throws away whatever setting up the objects may have recorded.
  TakeChangedNames();
  lamp->transform().Watch();

  house->transform().SetPosition({1, 0, 0});
  room->transform().Rotate({0, 10, 0});
  room->transform().SetLocalScale({2, 2, 2});
  lamp->transform().SetLocalPosition({0, 1, 0});
  rug->transform().SetPosition({0, 0, 3});  // beside the lamp, not above it
  yard->transform().SetPosition({9, 0, 0});
  // The room changed twice and appears once. The rug and the yard are absent because nothing
  // watched is on or below them.
  EXPECT_EQ(TakeChangedNames(), (std::vector<std::string>{"House", "Lamp", "Room"}));
  EXPECT_TRUE(TakeChangedNames().empty()) << "taking the list starts a new one";

  // Moved to another parent: the old one no longer carries it, the new one does.
  lamp->transform().SetParent(&yard->transform());
  // Drops what the change of parent itself may have listed, so the next check sees only the two
  // moves after it.
  TakeChangedNames();
  room->transform().SetPosition({0, 0, 1});
  yard->transform().SetPosition({8, 0, 0});
  EXPECT_EQ(TakeChangedNames(), std::vector<std::string>{"Yard"});

  lamp->transform().Unwatch();
  yard->transform().SetPosition({7, 0, 0});
  lamp->transform().SetPosition({7, 1, 0});
  EXPECT_TRUE(TakeChangedNames().empty()) << "nothing watched any more";
  // Each ancestor counts the watched transforms under it. The house had to give up its count when
  // the lamp moved away, and the yard when the watch ended.
  EXPECT_EQ(house->transform().watchedBelow() + yard->transform().watchedBelow(), 0);
}

TEST_F(CoreTest, ADestroyedTransformLeavesTheListOfChanges) {
  GameObject* cup = Make("Cup");
  GameObject* plate = Make("Plate");
  Runtime::Get().GoLive(*cup);
  Runtime::Get().GoLive(*plate);
  cup->transform().Watch();
  plate->transform().Watch();
  TakeChangedNames();
  cup->transform().SetPosition({1, 0, 0});
  plate->transform().SetPosition({2, 0, 0});
  // The cup is already on the list of changes when it is destroyed. Left there, it would be a
  // dangling pointer that TakeChangedNames follows to read the name.
  World::Destroy(cup);
  Frames(1);  // destruction happens at the end of the frame
  EXPECT_EQ(TakeChangedNames(), std::vector<std::string>{"Plate"});
  plate->transform().Unwatch();
}

TEST_F(CoreTest, FindFollowsAPathOfChildNamesAndNothingElse) {
  // Long names too: a part's name past the short-string length is compared whole.
  GameObject* root = Make("Root");
  GameObject* arm = Make("UpperArmOfTheFigureOnTheLeft", root);
  GameObject* hand = Make("Hand", arm);
  GameObject* twin = Make("Hand", root);  // the same name one level up
  GameObject* longer = Make("UpperArmOfTheFigureOnTheLeftSide", root);
  Live(root);
  struct Case {
    std::string path;
    GameObject* want;  // null: not found
  };
  // Each part must equal a direct child's whole name, case included: "Hand" finds the root's own
  // child and not the one under the arm, and a name one letter short finds nothing. Empty parts
  // from a leading, doubled or trailing slash are not skipped, so those paths find nothing.
  const Case cases[] = {
      {"UpperArmOfTheFigureOnTheLeft", arm},
      {"UpperArmOfTheFigureOnTheLeft/Hand", hand},
      {"Hand", twin},
      {"UpperArmOfTheFigureOnTheLeftSide", longer},
      {"UpperArmOfTheFigureOnTheLef", nullptr},
      {"UpperArmOfTheFigureOnTheLeft/Hand/Finger", nullptr},
      {"UpperArmOfTheFigureOnTheLeft/", nullptr},
      {"UpperArmOfTheFigureOnTheLeft//Hand", nullptr},
      {"/Hand", nullptr},
      {"hand", nullptr},
  };
  for (const Case& c : cases) {
    Transform* got = root->transform().Find(c.path);
    EXPECT_EQ(got ? &got->gameObject() : nullptr, c.want) << "\"" << c.path << "\"";
  }
}
