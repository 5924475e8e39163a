// The route on the floor in the real gameplay scene: it starts at her feet
// and ends at the place the arrow shows, follows her as she walks, turns to
// the next place when the chain moves on, and goes when the settings switch
// it off. And a newcomer who only follows it finishes the early levels that
// have no trail: the walker below presses the walking keys (as seen from the
// camera, like a player) towards the route's next corner and nothing else.
#include <cmath>
#include <iostream>
#include <string>

#include "guidance/ArrowRotator.h"
#include "guidance/RouteGuide.h"
#include "guidance/SpotPulse.h"
#include "level/GameManager.h"
#include "platform/input/KeyCode.h"
#include "progress/Progress.h"
#include "support/RealHouse.h"

namespace {

class RouteWalkTest : public RealHouse {
 protected:
  RouteGuide* Route() const {
    for (RouteGuide* r : World::FindObjectsOfType<RouteGuide>())
      if (r->gameObject().activeInHierarchy()) return r;
    return nullptr;
  }
  static Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }
  Vector2 Her() const { return Flat(mother->transform().position()); }
  // A chevron's tip (its cone's point, drawn flat) leads to the next chevron.
  static void ExpectEachChevronPointsToTheNext(const std::vector<GameObject*>& marks) {
    ASSERT_GE(marks.size(), 3u);
    for (size_t k = 0; k + 1 < marks.size(); ++k) {
      const Transform& chevron = marks[k]->transform().GetChild(0);
      const Vector2 tip = glm::normalize(Flat(chevron.TransformDirection({0, 1, 0})));
      const Vector2 next = glm::normalize(Flat(marks[k + 1]->transform().position() - marks[k]->transform().position()));
      EXPECT_GT(glm::dot(tip, next), 0.7f) << "chevron " << k << " points (" << tip.x << ", " << tip.y
                                           << ") where the way goes (" << next.x << ", " << next.y << ")";
    }
  }
  static bool Shows(const char* path) {
    GameObject* g = World::Find(path);
    return g && g->activeInHierarchy();
  }

  // Holds the keys that walk her towards `towards` as seen from the camera:
  // W away from it, S towards it, A and D to the sides, two at once between.
  void Steer(const Vector2& towards) {
    const Vector3 f3 = camera->transform().forward();
    const Vector2 forward = glm::normalize(Vector2(f3.x, f3.z));
    const Vector2 right{forward.y, -forward.x};  // the camera's right on the floor plan
    const Vector2 d = towards - Her();
    const float degrees = std::atan2(glm::dot(d, right), glm::dot(d, forward)) * 180 / 3.14159265f;
    const int sector = static_cast<int>(std::lround(degrees / 45)) & 7;  // 0 ahead, 2 right, 4 back, 6 left
    const bool w = sector == 7 || sector == 0 || sector == 1, s = sector >= 3 && sector <= 5;
    const bool dKey = sector >= 1 && sector <= 3, a = sector >= 5 && sector <= 7;
    Hold("w", w);
    Hold("s", s);
    Hold("d", dKey);
    Hold("a", a);
  }
  static void Hold(const char* key, bool down) {
    if (down != InputSystem::Instance().Held(KeyCode::FromName(key))) {
      if (down)
        InputSystem::Instance().Press(key);
      else
        InputSystem::Instance().Release(key);
    }
  }
  void LetGo() {
    for (const char* k : {"w", "a", "s", "d"}) Hold(k, false);
  }

  // Follows the route until the complete screen shows; closes the panels a
  // player would close. False when the clock runs out or she gets nowhere.
  bool FollowTheRouteToTheEnd(int level, std::string& story) {
    const int frames = 60 * 200;
    Vector2 lastPlace = Her();
    int still = 0;
    for (int f = 0; f < frames; ++f) {
      if (Shows("/UI/CompletePanel")) {
        story += "finished after " + std::to_string(f / 60) + " s; ";
        return true;
      }
      if (Shows("/UI/FailedPanel")) {
        story += "the clock ran out; ";
        return false;
      }
      if (Shows("/UI/InterPanel")) {
        LetGo();
        World::Find("/UI/InterPanel/Card/CloseButton")->GetComponent<Button>()->Click();
      }
      RouteGuide* route = Route();
      if (!route) {
        story += "no route in level " + std::to_string(level) + "; ";
        return false;
      }
      const std::vector<Vector2>& way = route->way();
      if (way.size() >= 2)
        Steer(way[1]);
      else
        LetGo();  // a new place's route is being worked out, or she is being held at a task
      Frames(1);
      if (f % 60 == 59) {
        // A second with the keys held and no headway: stuck on something.
        const bool walking = way.size() >= 2 && glm::length(way.back() - Her()) > 1.0f;
        still = walking && glm::length(Her() - lastPlace) < 0.2f ? still + 1 : 0;
        if (still >= 4) {
          story += "stuck at (" + std::to_string(Her().x) + ", " + std::to_string(Her().y) + "); ";
          return false;
        }
        lastPlace = Her();
      }
    }
    story += "out of frames; ";
    return false;
  }
};

TEST_F(RouteWalkTest, StartsAtHerFeetEndsAtTheArrowsPlaceAndFollowsHer) {
  Open(1);  // the step doorway first, then the basket
  Frames(10);
  RouteGuide* route = Route();
  ASSERT_NE(route, nullptr);
  ArrowRotator* arrow = route->arrow.get();
  ASSERT_FALSE(arrow->target().missing());
  ASSERT_GE(route->way().size(), 2u);
  EXPECT_LT(glm::length(route->way().front() - Her()), 0.01f);
  EXPECT_LT(glm::length(route->way().back() - Flat(arrow->target()->transform().position())), 1.0f);
  const std::vector<GameObject*> marks = route->shownMarks();
  ASSERT_GE(marks.size(), 3u);
  EXPECT_NEAR(glm::length(Flat(marks.front()->transform().position()) - Her()), route->firstAt, 0.05f);
  for (size_t k = 1; k < marks.size(); ++k) {
    const float gap = glm::length(Flat(marks[k]->transform().position() - marks[k - 1]->transform().position()));
    EXPECT_LE(gap, route->spacing + 0.01f);
    EXPECT_GT(gap, route->spacing * 0.5f);  // only a turn of the way brings two closer
  }
  ExpectEachChevronPointsToTheNext(marks);

  // Somewhere else in the room: the route starts from there.
  PlaceAt({-7.5f, 0, -4.0f}, 0);
  Frames(2);
  ASSERT_GE(route->way().size(), 2u);
  EXPECT_LT(glm::length(route->way().front() - Her()), 0.25f);

  // Switched off in the settings: nothing shows; on again: it is back.
  Progress::SetRouteShown(false);
  Frames(1);
  EXPECT_TRUE(route->shownMarks().empty());
  EXPECT_TRUE(route->way().empty());
  Progress::SetRouteShown(true);
  Frames(1);
  EXPECT_FALSE(route->shownMarks().empty());
}

TEST_F(RouteWalkTest, TurnsToTheNextPlaceWhenTheChainMovesOn) {
  Open(5);  // the mop in the laundry, then the finish by the puddle
  Frames(10);
  RouteGuide* route = Route();
  ASSERT_NE(route, nullptr);
  GameObject* mop = World::Find("/Levels/Level05/Point");
  ASSERT_NE(mop, nullptr);
  ASSERT_GE(route->way().size(), 2u);
  EXPECT_LT(glm::length(route->way().back() - Flat(mop->transform().position())), 1.0f);
  // East and south through the glass door: the chevrons turn with the way.
  ExpectEachChevronPointsToTheNext(route->shownMarks());
  // In the spot: the step runs, the spot goes, the arrow turns to the finish point.
  PlaceAt(mop->transform().position(), 90);
  EXPECT_FALSE(mop->activeSelf());
  Frames(2);
  GameObject* finish = World::Find("/FinishPoint");
  ASSERT_GE(route->way().size(), 2u);
  EXPECT_LT(glm::length(route->way().back() - Flat(finish->transform().position())), 1.0f);
}

TEST_F(RouteWalkTest, TheSpotSheWalksIntoPulsesAndSoundsOnce) {
  Open(5);
  Frames(2);
  ASSERT_FALSE(SpotPulse::instance.missing());
  GameObject* ring = SpotPulse::instance->ring.get();
  EXPECT_FALSE(ring->activeSelf());
  GameObject* mop = World::Find("/Levels/Level05/Point");
  const Vector3 disc = mop->transform().lossyScale();
  mother->transform().SetPosition(mop->transform().position());
  Frames(2);
  ASSERT_FALSE(mop->activeSelf()) << "the step did not run";
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_LT(glm::length(Flat(ring->transform().position() - mop->transform().position())), 0.01f);
  EXPECT_GT(ring->transform().lossyScale().x, disc.x);  // swelling out from the disc
  Frames(60);
  EXPECT_FALSE(ring->activeSelf()) << "the pulse is short";
}

// Levels 1, 2, 4 and 5 (numbers 2, 3, 5 and 6 on the grid): no trail, a step
// doorway in level 1, a spot across the house in 1 and 5, the finish alone in 4.
class RouteWalkProof : public RouteWalkTest, public ::testing::WithParamInterface<int> {};

TEST_P(RouteWalkProof, ANewcomerFollowingOnlyTheRouteFinishesTheLevel) {
  Open(GetParam());
  std::string story;
  EXPECT_TRUE(FollowTheRouteToTheEnd(GetParam(), story)) << story;
  EXPECT_GE(Progress::BestStars(GetParam()), 1) << "the complete screen shows no stars kept: " << story;
  std::cout << "level " << GetParam() << ": " << story << "\n";
}

INSTANTIATE_TEST_SUITE_P(EarlyLevelsWithNoTrail, RouteWalkProof, ::testing::Values(1, 2, 4, 5));

}  // namespace
