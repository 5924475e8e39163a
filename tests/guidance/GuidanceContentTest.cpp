// The guidance as the gameplay scene gives it: every level's arrow, the step
// doorways, footprints that lie on open floor along a way she can walk, and
// mission texts that match the briefings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "guidance/ArrowRotator.h"
#include "guidance/RouteField.h"
#include "guidance/RouteGuide.h"
#include "guidance/WalkGrid.h"
#include "guidance/StepsArrowTrigger.h"
#include "guidance/footIndicator.h"
#include "house/DoorTrigger.h"
#include "house/OmbrinsEngine.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "level/UIManage.h"
#include "levels/LevelTable.h"
#include "mission/PickPointScript.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "story/MissionTextTyping.h"
#include "support/GameAssets.h"
#include "support/HouseRays.h"
#include "support/TestWorld.h"

namespace {

const std::set<int> kTrailLevels{3, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
const std::set<int> kStepLevels{1, 6, 7, 12};

std::string LevelPath(int level) {
  return "/Levels/Level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
}

class GuidanceContentTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::Close();
    LoadGameAssets();
    Runtime::Get().AddService(&PhysicsWorld::Instance());
  }
  void TearDown() override {
    Runtime::Get().RemoveService(&PhysicsWorld::Instance());
    Assets::Clear();
    PlayerPrefs::Close();
    TestWorld::TearDown();
  }
  // The gameplay scene with `level` started: its content shown, its colliders in the world.
  void Play(int level) {
    Runtime::Get().Reset();
    PlayerPrefs::SetInt("Level", level);
    ContentIssues issues(false);
    auto scene = SceneLoader::Build("GamePlay", issues);
    ASSERT_TRUE(scene);
    Runtime::Get().Install(std::move(scene));
    Frames(2);
  }
  template <class T>
  static T* OnlyOneUnder(int level) {
    T* found = nullptr;
    for (T* c : World::FindObjectsOfType<T>(true))
      if (c->gameObject().path().rfind(LevelPath(level) + "/", 0) == 0) {
        EXPECT_EQ(found, nullptr) << "two " << typeid(T).name() << " in level " << level;
        found = c;
      }
    return found;
  }
  using Trails = std::vector<Array<Ref<GameObject>>*>;
  static Trails AllTrails(footIndicator& t) {
    return {&t.footInArray, &t.footOutArray, &t.foot3, &t.foot4, &t.foot5, &t.foot6, &t.foot7};
  }
  // The footprints of a trail, in order: each entry of its array is a group
  // of prints that shows and hides as one.
  static std::vector<GameObject*> Prints(const Array<Ref<GameObject>>& trail) {
    std::vector<GameObject*> prints;
    for (const Ref<GameObject>& group : trail)
      for (Transform* t : group->transform().children()) prints.push_back(&t->gameObject());
    return prints;
  }

  static bool SolidHit(const Vector3& from, const Vector3& direction, float distance, RaycastHit& hit) {
    return HouseRays::SolidHit(from, direction, distance, hit);
  }

  // Straight above every print there is only floor (no wall, no furniture),
  // and knee-high between two prints of a trail nothing stands in her way.
  static void ExpectOnOpenFloor(footIndicator& trail) {
    for (Array<Ref<GameObject>>* t : AllTrails(trail)) {
      const std::vector<GameObject*> prints = Prints(*t);
      for (size_t i = 0; i < prints.size(); ++i) {
        const Vector3 at = prints[i]->transform().position();
        SCOPED_TRACE(prints[i]->path());
        RaycastHit hit;
        ASSERT_TRUE(SolidHit(at + Vector3(0, 3, 0), {0, -1, 0}, 4, hit));
        EXPECT_NEAR(hit.point.y, 0, 0.06) << "a print under " << hit.gameObject->path();
        if (i == 0) continue;
        const Vector3 from = prints[i - 1]->transform().position() + Vector3(0, 0.3f, 0);
        const Vector3 to = at + Vector3(0, 0.3f, 0);
        const float gap = glm::length(to - from);
        EXPECT_LT(gap, 1.5f);
        if (SolidHit(from, glm::normalize(to - from), gap, hit))
          ADD_FAILURE() << "the way to the print runs into " << hit.gameObject->path();
      }
    }
  }

  // Trails are laid from place to place; one that no longer starts and ends
  // at a place of its level was left behind when a pick point or marker moved
  // (scripts/lay-guidance lays them again).
  static void ExpectBetweenPlaces(footIndicator& trail, int level) {
    GameManager* gm = World::FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    std::vector<Vector3> places{gm->momSpawner[level]->transform().position(),
                                gm->FinishPointSpawner[level]->transform().position()};
    World::ForEachObject(
        [&](GameObject& g) {
          if (g.path().rfind(LevelPath(level) + "/", 0) != 0) return;
          if (g.tag.rfind("Point", 0) == 0) places.push_back(g.transform().position());
          if (auto* pick = g.GetComponent<PickPointScript>(); pick && pick->momNewSpawner)
            places.push_back(pick->momNewSpawner->transform().position());
        },
        true);
    auto nearAPlace = [&](const GameObject* print) {
      const Vector3 at = print->transform().position();
      for (const Vector3& p : places)
        if (glm::length(Vector3(at.x - p.x, 0, at.z - p.z)) < 1.3f) return true;
      return false;
    };
    for (Array<Ref<GameObject>>* t : AllTrails(trail)) {
      const std::vector<GameObject*> prints = Prints(*t);
      if (prints.empty()) continue;
      EXPECT_TRUE(nearAPlace(prints.front())) << prints.front()->path() << " starts nowhere";
      EXPECT_TRUE(nearAPlace(prints.back())) << prints.back()->path() << " ends nowhere";
    }
  }
};

TEST_F(GuidanceContentTest, EveryLevelHasAnArrowOverTheMotherThatFallsBackToTheFinishPoint) {
  Play(0);
  GameObject* finish = World::Find("/FinishPoint");
  ASSERT_NE(finish, nullptr);
  for (int level = 0; level < 25; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ArrowRotator* arrow = OnlyOneUnder<ArrowRotator>(level);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->FPoint.get(), finish);
    EXPECT_FALSE(arrow->stepTrigger);
    StepsArrowTrigger* trigger = OnlyOneUnder<StepsArrowTrigger>(level);
    EXPECT_EQ(trigger != nullptr, kStepLevels.count(level) == 1);
    EXPECT_EQ(!arrow->stepPoint.missing(), kStepLevels.count(level) == 1);
    if (trigger) {
      EXPECT_EQ(trigger->arrow.get(), arrow);
      Collider* volume = trigger->GetComponent<Collider>();
      ASSERT_NE(volume, nullptr);
      EXPECT_TRUE(volume->isTrigger);
      EXPECT_FALSE(arrow->stepPoint->activeSelf());  // the arrow shows it when the level starts
    }
  }
}

// One load per trail level: loading the house is what takes the time.
TEST_F(GuidanceContentTest, TrailLevelsLeadFromPlaceToPlaceOnOpenFloorShowingOnlyTheFirstTrail) {
  Play(0);
  for (int level = 0; level < 25; ++level)
    EXPECT_EQ(OnlyOneUnder<footIndicator>(level) != nullptr, kTrailLevels.count(level) == 1) << "level " << level;
  for (int level : kTrailLevels) {
    SCOPED_TRACE("level " + std::to_string(level));
    Play(level);
    footIndicator* trail = OnlyOneUnder<footIndicator>(level);
    ASSERT_NE(trail, nullptr);
    int laid = 0;
    for (Array<Ref<GameObject>>* t : AllTrails(*trail)) laid += Prints(*t).size() >= 3 ? 1 : 0;
    EXPECT_GE(laid, 2);
    // The scene has every trail hidden; the level's start shows the first
    // one, except in level 15, which waits for the chain's first signal.
    for (auto& group : trail->footInArray) EXPECT_EQ(group->activeSelf(), level != 15);
    for (Array<Ref<GameObject>>* t : AllTrails(*trail)) {
      if (t == &trail->footInArray) continue;
      for (auto& group : *t) EXPECT_FALSE(group->activeSelf());
    }
    ExpectOnOpenFloor(*trail);
    ExpectBetweenPlaces(*trail, level);
  }
}

TEST_F(GuidanceContentTest, TheTypedMissionTextsAreTheBriefingsOfTheLevels) {
  Play(0);
  auto typings = World::FindObjectsOfType<MissionTextTyping>(true);
  ASSERT_EQ(typings.size(), 1u);
  MissionTextTyping* typing = typings[0];
  EXPECT_FALSE(typing->typeSound.missing());
  EXPECT_FALSE(typing->Typesoundsource.missing());
  UIManage* ui = World::FindObjectOfType<UIManage>(true);
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(typing->story.Length(), 25);
  for (int level = 0; level < 25; ++level) {
    Text* briefing = ui->levelText[level]->GetComponent<Text>();
    ASSERT_NE(briefing, nullptr);
    EXPECT_EQ(typing->story[level], briefing->text) << "level " << level;
  }
}

// A task spot's disc and the finish point's disc show exactly where she
// counts as in: the trigger box widened by her body's radius on each side.
// The finish point's marks show only while it takes her.
TEST_F(GuidanceContentTest, EachDiscShowsWhereSheCountsAsIn) {
  Play(2);
  const CharacterBody* body = World::Find("/Mother")->GetComponent<CharacterBody>();
  ASSERT_NE(body, nullptr);
  auto reach = [&](const GameObject& spot) {
    const BoxCollider* box = spot.GetComponent<BoxCollider>();
    EXPECT_NE(box, nullptr) << spot.path();
    const Vector3 scale = spot.transform().lossyScale();
    return box ? Vector2{box->size.x * scale.x + 2 * body->radius, box->size.z * scale.z + 2 * body->radius} : Vector2{};
  };
  int spots = 0;
  for (PickPointScript* p : World::FindObjectsOfType<PickPointScript>(true)) {
    SCOPED_TRACE(p->gameObject().path());
    const Vector3 disc = p->transform().lossyScale();  // the spot is its own disc, a unit cylinder
    const Vector2 in = reach(p->gameObject());
    EXPECT_NEAR(disc.x, in.x, 0.02f);
    EXPECT_NEAR(disc.z, in.y, 0.02f);
    ++spots;
  }
  EXPECT_GT(spots, 40);
  GameObject* finish = World::Find("/FinishPoint");
  ASSERT_NE(finish, nullptr);
  const Vector2 in = reach(*finish);
  const Vector3 disc = World::Find("/FinishPoint/Disc")->transform().lossyScale();
  EXPECT_NEAR(disc.x, in.x, 0.02f);
  EXPECT_NEAR(disc.z, in.y, 0.02f);
}

// The route on the floor: in every level, from where she starts to each place
// the arrow may show (each task spot it looks at, the step doorway, the finish
// point), a way is found over the level's baked floor plan, and walking it
// straight from corner to corner she meets no wall or furniture, only doors
// that slide open for her. In the step levels the way to the first spot goes
// through the doorway the arrow shows first.
TEST_F(GuidanceContentTest, EveryLevelsRouteLeadsToEachPlaceThroughDoorsNotWalls) {
  for (int level = 0; level < 25; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Play(level);
    RouteGuide* route = OnlyOneUnder<RouteGuide>(level);
    ASSERT_NE(route, nullptr);
    std::string error;
    const std::optional<WalkGrid> plan =
        WalkGrid::Read(route->originX, route->originZ, route->cell, route->columns, route->rows, route->walkable, error);
    ASSERT_TRUE(plan) << error;
    GameManager* gm = World::FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    const Vector3 start = gm->momSpawner[level]->transform().position();
    std::vector<std::pair<std::string, Vector3>> places{
        {"the finish point", gm->FinishPointSpawner[level]->transform().position()}};
    const LevelRow* row = LevelTable::Find(level);
    std::vector<std::string> tags{"Point"};
    if (row && !row->arrowLooksAt.empty()) tags.assign(row->arrowLooksAt.begin(), row->arrowLooksAt.end());
    for (PickPointScript* spot : World::FindObjectsOfType<PickPointScript>(true))
      if (spot->gameObject().path().rfind(LevelPath(level) + "/", 0) == 0 &&
          std::find(tags.begin(), tags.end(), spot->gameObject().tag) != tags.end())
        places.emplace_back(spot->gameObject().path(), spot->transform().position());
    ArrowRotator* arrow = OnlyOneUnder<ArrowRotator>(level);
    ASSERT_NE(arrow, nullptr);
    if (!arrow->stepPoint.missing()) places.emplace_back("the step doorway", arrow->stepPoint->transform().position());
    for (const auto& [what, at] : places) {
      SCOPED_TRACE("to " + what);
      RouteField field;
      field.Begin(*plan, {at.x, at.z});
      ASSERT_TRUE(field.Advance(plan->size() * 8));
      const std::vector<Vector2> way = field.WayFrom({start.x, start.z});
      ASSERT_GE(way.size(), 2u) << "no way there";
      EXPECT_LT(glm::length(way.back() - Vector2(at.x, at.z)), 1.0f) << "the way ends short of the place";
      for (size_t k = 1; k < way.size(); ++k)
        for (float height : {0.3f, 1.0f}) {
          const Vector3 from{way[k - 1].x, height, way[k - 1].y}, to{way[k].x, height, way[k].y};
          const float length = glm::length(to - from);
          RaycastHit hit;
          if (length > 1e-3f && HouseRays::SolidHit(from, (to - from) / length, length, hit))
            ADD_FAILURE() << "leg " << k << " at " << height << " m runs into " << hit.gameObject->path() << " at ("
                          << hit.point.x << ", " << hit.point.z << ")";
        }
      if (!arrow->stepPoint.missing() && what == LevelPath(level) + "/Point") {
        const Vector3 door = arrow->stepPoint->transform().position();
        float nearest = 1e9f;
        for (size_t k = 1; k < way.size(); ++k)
          for (float t = 0; t <= 1; t += 0.02f) {
            const Vector2 p = way[k - 1] + (way[k] - way[k - 1]) * t;
            nearest = std::min(nearest, glm::length(p - Vector2(door.x, door.z)));
          }
        EXPECT_LT(nearest, 0.8f) << "the way to the first spot misses the doorway the arrow shows first";
      }
    }
  }
}

}  // namespace
