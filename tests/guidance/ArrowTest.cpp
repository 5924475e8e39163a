// The direction arrow: the first active pick point in tag order, the finish
// point after them, step mode in levels 1, 6, 7 and 12, and the step trigger.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "guidance/ArrowRotator.h"
#include "guidance/HoverAbove.h"
#include "guidance/StepsArrowTrigger.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

const char* const kTags[] = {"Point", "Point1", "Point2", "Point3", "Point4", "Point5"};

class ArrowTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::Close();
  }
  void TearDown() override {
    TestWorld::TearDown();
    PlayerPrefs::Close();
  }

  // Six pick points on a circle round the arrow, a finish point, a hidden
  // step point and a step trigger; `pointsPresent` of them exist at the start.
  void Build(int level, int pointsPresent = 6) {
    Runtime::Get().Reset();
    log->Clear();
    PlayerPrefs::SetInt("Level", level);
    GameObject* root = Make("Level");
    points.clear();
    for (int i = 0; i < pointsPresent; ++i) {
      GameObject* p = Make(kTags[i], root);
      p->tag = kTags[i];
      const float a = 0.9f * static_cast<float>(i);
      p->transform().SetPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
      points.push_back(p);
    }
    finish = Make("Finish", root);
    finish->transform().SetPosition({-3, 0, -8});
    step = Make("StepPoint", root);
    step->transform().SetPosition({0, 0, -5});
    step->SetActive(false);
    GameObject* a = Make("Arrow", root);
    a->transform().SetPosition({0, 2, 0});
    arrow = a->AddComponent<ArrowRotator>();
    arrow->FPoint = finish;
    arrow->stepPoint = step;
    GameObject* t = Make("StepTrigger", root);
    trigger = t->AddComponent<StepsArrowTrigger>();
    trigger->arrow = arrow;
    Live(root);
  }
  // The angle between the arrow's forward axis and the way to `target`.
  float DegreesOff(GameObject* target) const {
    const Vector3 to = glm::normalize(target->transform().position() - arrow->transform().position());
    const float c = glm::dot(glm::normalize(arrow->transform().forward()), to);
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
  }
  ::testing::AssertionResult Facing(GameObject* target) const {
    const float off = DegreesOff(target);
    if (off < 0.5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the arrow is " << off << " degrees off " << target->name;
  }
  // A body with the given tag entering the step trigger.
  void EnterTrigger(const std::string& tag) {
    GameObject* visitor = Make("Visitor");
    visitor->tag = tag;
    trigger->OnTriggerEnter(*visitor->AddComponent<BoxCollider>());
  }
  bool NoErrors() const {
    for (const LogLine& l : log->lines)
      if (l.level == LogLevel::Error) return false;
    return true;
  }

  std::vector<GameObject*> points;
  GameObject* finish = nullptr;
  GameObject* step = nullptr;
  ArrowRotator* arrow = nullptr;
  StepsArrowTrigger* trigger = nullptr;
};

// Each level's rule, followed through the chain: the pick points are done in
// tag order, and after the last one the level's rule looks at the arrow turns
// to the finish point even though later pick points are still active.
TEST_F(ArrowTest, TheArrowFollowsThePickPointsInTagOrderThenTheFinishPoint) {
  struct Case {
    int level;
    int candidates;
  };
  // Level 23 starts at its water tank ("Point9"): below.
  const Case cases[] = {{15, 3}, {17, 3}, {21, 3}, {22, 6}, {24, 3}, {18, 4},
                        {19, 6}, {20, 2}, {0, 1},  {3, 1},  {13, 1}, {16, 1}, {25, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Build(c.level);
    Frames(1);
    for (int done = 0; done < c.candidates; ++done) {
      EXPECT_TRUE(Facing(points[done])) << "with " << done << " pick points done";
      points[done]->SetActive(false);
      Frames(1);
    }
    EXPECT_TRUE(Facing(finish));
    // A pick point switched on again is the target again.
    points[0]->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Facing(points[0]));
    EXPECT_TRUE(NoErrors());
  }
}

// The arrow over the mother leaves itself alone while nothing it depends on
// has moved: whatever moves, the next frame shows it over her, turned to its
// target, as if it had been placed and turned anew.
TEST_F(ArrowTest, OverTheMotherTheArrowKeepsUpWithWhateverMoves) {
  Build(0, 1);
  GameObject* house = Make("House");
  GameObject* mother = Make("Mother", house);
  mother->transform().SetPosition({1, 0, 1});
  Live(house);
  auto* hover = arrow->gameObject().AddComponent<HoverAbove>();
  hover->target = mother;
  hover->height = 2;
  Transform& a = arrow->transform();
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"nothing moved", [] {}},
      {"nothing moved, again", [] {}},
      {"she walked", [&] { mother->transform().SetPosition({2, 0, -1}); }},
      {"she only turned", [&] { mother->transform().SetRotation(Math::Euler({0, 70, 0})); }},
      {"the house under her moved", [&] { house->transform().SetPosition({0.5f, 0, 0}); }},
      {"the target moved", [&] { points[0]->transform().SetPosition({-6, 0, 4}); }},
      {"the arrow was turned away", [&] { a.SetRotation(Math::Euler({0, 180, 0})); }},
      {"the arrow was moved away", [&] { a.SetPosition({9, 9, 9}); }},
      {"the arrow's parent moved", [&] { a.parent()->SetPosition({0, 1, 3}); }},
      {"a new height", [&] { hover->height = 3; }},
      {"nothing moved at the end", [] {}},
  };
  for (const Step& s : steps) {
    s.change();
    Frames(2);  // the arrow turns before or after it is moved: by the second frame both are done
    const Vector3 over = mother->transform().position() + Vector3(0, hover->height, 0);
    EXPECT_LT(glm::length(a.position() - over), 1e-4f) << s.what;
    EXPECT_TRUE(Facing(points[0])) << s.what;
  }
}

// Level 23's chain needs the water tank first: the arrow points there before
// the garden tap, then goes on in tag order, then to the finish point.
TEST_F(ArrowTest, LevelTwentyThreeStartsAtTheWaterTank) {
  Build(23);
  GameObject* tank = Make("Point9", &points[0]->transform().parent()->gameObject());
  tank->tag = "Point9";
  tank->transform().SetPosition({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(Facing(tank));
  tank->SetActive(false);
  Frames(1);
  for (int done = 0; done < 3; ++done) {
    EXPECT_TRUE(Facing(points[done])) << "with " << done << " spots after the tank done";
    points[done]->SetActive(false);
    Frames(1);
  }
  EXPECT_TRUE(points[3]->activeSelf());
  EXPECT_TRUE(Facing(finish));
  tank->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Facing(tank));
  EXPECT_TRUE(NoErrors());
}

TEST_F(ArrowTest, LevelEighteenLooksPastDonePointsToTheFirstActiveOne) {
  Build(18);
  Frames(1);  // the arrow starts and finds all six
  points[0]->SetActive(false);
  points[1]->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Facing(points[2]));
  points[2]->SetActive(false);
  points[3]->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Facing(finish));
}

TEST_F(ArrowTest, LevelTwentyTurnsToTheFinishWhileItsThirdPointIsStillActive) {
  Build(20);
  Frames(1);
  points[0]->SetActive(false);
  points[1]->SetActive(false);
  Frames(1);
  EXPECT_TRUE(points[2]->activeSelf());
  EXPECT_TRUE(Facing(finish));
}

TEST_F(ArrowTest, WithoutAFirstPickPointChainLevelsKeepTheirHeadingAndOthersPointAtTheFinish) {
  // No object tagged "Point" when the arrow starts, or one destroyed since.
  for (bool destroyed : {false, true}) {
    for (int level : {19, 15, 20, 24}) {
      SCOPED_TRACE("level " + std::to_string(level) + (destroyed ? ", point destroyed" : ", no point"));
      Build(level, destroyed ? 6 : 0);
      Frames(1);
      if (destroyed) {
        World::DestroyImmediate(points[0]);
        points[0] = nullptr;
      }
      arrow->transform().SetEulerAngles({0, 123, 0});
      Frames(3);
      EXPECT_NEAR(arrow->transform().eulerAngles().y, 123, 0.01);
      EXPECT_TRUE(NoErrors());
    }
    for (int level : {5, 0, 14}) {
      SCOPED_TRACE("level " + std::to_string(level) + (destroyed ? ", point destroyed" : ", no point"));
      Build(level, destroyed ? 1 : 0);
      Frames(1);
      if (destroyed) World::DestroyImmediate(points[0]);
      Frames(2);
      EXPECT_TRUE(Facing(finish));
      EXPECT_EQ(LogCount("Point not Active"), 0);
      EXPECT_EQ(LogCount(destroyed ? "Point is Active" : "Point not Active"), destroyed ? 1 : 0);
    }
  }
}

TEST_F(ArrowTest, OtherLevelsLogWhetherTheirPointIsActiveEveryFrame) {
  Build(5, 1);
  Frames(4);
  EXPECT_EQ(LogCount("Point is Active"), 4);
  EXPECT_TRUE(Facing(points[0]));
  points[0]->SetActive(false);
  Frames(5);
  EXPECT_EQ(LogCount("Point not Active"), 5);
  EXPECT_EQ(LogCount("Point is Active"), 4);
  EXPECT_TRUE(Facing(finish));
}

TEST_F(ArrowTest, PickPointsSwitchedOnAfterTheStartAreNeverFound) {
  Build(5, 1);
  points[0]->SetActive(false);
  Frames(1);  // the arrow starts with no active "Point"
  points[0]->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Facing(finish));
  EXPECT_EQ(LogCount("Point is Active"), 0);
}

TEST_F(ArrowTest, StepLevelsPointAtTheStepPointUntilTheMotherReachesTheTrigger) {
  for (int level : {1, 6, 7, 12}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Build(level, 1);
    Frames(1);
    EXPECT_TRUE(step->activeSelf());
    EXPECT_TRUE(arrow->stepTrigger);
    EXPECT_TRUE(Facing(step));
    points[0]->SetActive(false);  // whatever the pick points do
    Frames(2);
    EXPECT_TRUE(Facing(step));
    EXPECT_EQ(LogCount("Point not Active"), 0);
    // Others walking in change nothing.
    for (const char* tag : {"Untagged", "Husband", "player", "Point"}) EnterTrigger(tag);
    Frames(1);
    EXPECT_TRUE(arrow->stepTrigger);
    EXPECT_TRUE(trigger->gameObject().activeSelf());
    EXPECT_TRUE(Facing(step));
    EnterTrigger("Player");
    EXPECT_FALSE(arrow->stepTrigger);
    EXPECT_FALSE(trigger->gameObject().activeSelf());
    Frames(1);
    EXPECT_TRUE(Facing(finish));
    points[0]->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Facing(points[0]));
  }
}

TEST_F(ArrowTest, OtherLevelsKeepTheStepModeTheSceneGives) {
  Build(3, 1);
  arrow->stepTrigger = true;
  Frames(2);
  EXPECT_FALSE(step->activeSelf());  // only step levels switch the step point on
  EXPECT_TRUE(Facing(step));
  Build(4, 1);
  Frames(2);
  EXPECT_FALSE(arrow->stepTrigger);
  EXPECT_TRUE(Facing(points[0]));
}

}  // namespace
