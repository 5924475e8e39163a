// The camera on the mother as a player meets it: the move keys go where the
// camera looks, her turning never turns the view, the look axes orbit within
// limits, walls never come between the camera and her, and what hides her
// fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MotherWorld.h"
#include "platform/input/Cursor.h"
#include "platform/render/MeshRenderer.h"

namespace {
class CameraTest : public CharacterTest {
 protected:
  // The mother at `at` with the follow camera on her, orbited to `yaw`.
  GameObject* MotherWithCamera(Vector3 at, float yaw = 0) {
    GameObject* m = Mother(at);
    cam = World::FindWithTag("MainCamera");
    follow = cam->AddComponent<FollowCamera>();
    follow->target.Set(&m->transform());
    follow->offset = {0, 3.0f, -4.0f};
    follow->lookHeight = 1.3f;
    Frames(1);
    follow->SetOrbit(yaw, follow->pitch());
    Frames(1);
    return m;
  }
  // The camera's view, flattened onto the floor.
  Vector3 FlatView() const {
    Vector3 f = cam->transform().forward();
    f.y = 0;
    return glm::normalize(f);
  }
  GameObject* cam = nullptr;
  FollowCamera* follow = nullptr;
};

struct SteerCase {
  float cameraYaw;
  const char* key;
  float degreesFromView;  // where she should go, turned right from the view
};
class Steering : public CameraTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, EachMoveKeyGoesTheWayItMeansSeenFromTheCamera) {
  const SteerCase c = GetParam();
  GameObject* m = MotherWithCamera({0, 0.02f, 0}, c.cameraYaw);
  const Vector3 view = FlatView();
  const Vector3 want = Math::AngleAxis(c.degreesFromView, {0, 1, 0}) * view;
  const Vector3 start = m->transform().position();
  InputSystem::Instance().Press(c.key);
  Frames(60);
  Vector3 went = m->transform().position() - start;
  went.y = 0;
  ASSERT_GT(glm::length(went), 1.0f) << c.key << " did not move her";
  EXPECT_LT(Math::Angle(went, want), 5.0f) << c.key << " at camera yaw " << c.cameraYaw;
  EXPECT_LT(Math::Angle(m->transform().forward(), want), 3.0f) << "she faces where she walks";
}

INSTANTIATE_TEST_SUITE_P(CameraAngles, Steering,
                         ::testing::Values(SteerCase{0, "w", 0}, SteerCase{0, "s", 180}, SteerCase{0, "d", 90},
                                           SteerCase{0, "a", -90}, SteerCase{90, "w", 0}, SteerCase{90, "a", -90},
                                           SteerCase{-135, "s", 180}, SteerCase{-135, "d", 90},
                                           SteerCase{200, "w", 0}, SteerCase{200, "up", 0},
                                           SteerCase{200, "left", -90}, SteerCase{200, "down", 180}));

// Held for three seconds, a key that is not "forward" leaves the view where
// it was and walks her in a straight line; pushed along a wall that slants
// away from the camera (she slides half forward), the view still stays.
struct HoldCase {
  float cameraYaw;
  const char* key;
  bool slantedWall;
};
class HeldKey : public CameraTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldKey, SidewaysOrBackForThreeSecondsLeavesTheViewAndHerPathStraight) {
  const HoldCase c = GetParam();
  GameObject* m = MotherWithCamera({0, 0.02f, 0}, c.cameraYaw);
  if (c.slantedWall) {
    // 1 m to the side she is sent to, running 20 degrees off the view, so
    // the slide along it goes mostly away from the camera.
    const Vector3 view = FlatView();
    const Vector3 side = Math::AngleAxis(std::string(c.key) == "a" ? -90.0f : 90.0f, {0, 1, 0}) * view;
    GameObject* wall = Make("Slant");
    wall->transform().SetPosition(side * 1.0f + Vector3(0, 1.3f, 0));
    const float along = std::string(c.key) == "a" ? -20.0f : 20.0f;
    wall->transform().SetRotation(Math::LookRotation(Math::AngleAxis(along, {0, 1, 0}) * view));
    wall->AddComponent<BoxCollider>()->size = {0.2f, 2.6f, 12};
    Live(wall);
  }
  const float yaw = follow->yaw();
  const Vector3 start = m->transform().position();
  std::vector<Vector3> path;
  InputSystem::Instance().Press(c.key);
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    path.push_back(m->transform().position());
  }
  EXPECT_LT(std::fabs(std::remainder(follow->yaw() - yaw, 360.0f)), 5.0f) << c.key << " at camera yaw " << c.cameraYaw;
  Vector3 went = path.back() - start;
  went.y = 0;
  ASSERT_GT(glm::length(went), 1.0f) << c.key << " did not move her";
  if (c.slantedWall) return;
  const Vector3 line = glm::normalize(went);
  float widest = 0;
  for (const Vector3& p : path) {
    Vector3 d = p - start;
    d.y = 0;
    widest = std::max(widest, glm::length(d - line * glm::dot(d, line)));
  }
  EXPECT_LT(widest, 0.05f) << c.key << " curved off her line";
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey,
                         ::testing::Values(HoldCase{0, "d", false}, HoldCase{0, "a", false}, HoldCase{0, "s", false},
                                           HoldCase{135, "d", false}, HoldCase{-60, "left", false},
                                           HoldCase{0, "d", true}, HoldCase{0, "a", true},
                                           HoldCase{210, "d", true}));

TEST_F(CameraTest, TurningAndWalkingSidewaysOrBackNeverTurnsTheView) {
  MotherWithCamera({0, 0.02f, 0}, 30);
  const float yaw = follow->yaw();
  const Vector3 view = cam->transform().forward();
  // Every key that is not "forward", held long enough to have spun the old camera round.
  for (const char* key : {"d", "s", "a", "right", "down", "left"}) {
    InputSystem::Instance().Press(key);
    Frames(90);
    InputSystem::Instance().Release(key);
    Frames(2);
    EXPECT_NEAR(follow->yaw(), yaw, 1e-3f) << key;
  }
  EXPECT_LT(Math::Angle(cam->transform().forward(), view), 0.5f);
}

TEST_F(CameraTest, WalkingForwardAtASlantEasesTheViewBehindHerNoFasterThanItsLimit) {
  GameObject* m = MotherWithCamera({0, 0.02f, 0}, 0);
  mover->readInput = false;
  const Vector3 slant = Math::AngleAxis(25, {0, 1, 0}) * Vector3(0, 0, 1);
  float last = follow->yaw();
  for (int i = 0; i < 120; ++i) {
    mover->Move(slant, false);
    Frames(1);
    const float step = follow->yaw() - last;
    ASSERT_GE(step, -1e-4f) << "it turns towards her, not away";
    ASSERT_LE(step, follow->recenterSpeed / 60.0f + 1e-3f) << "frame " << i;
    last = follow->yaw();
  }
  EXPECT_GT(follow->yaw(), 5.0f) << "it came round behind her";
  EXPECT_LT(follow->yaw(), 25.0f + 0.5f);
  (void)m;
}

TEST_F(CameraTest, LookingByHandHoldsOffTheEasingForAWhile) {
  MotherWithCamera({0, 0.02f, 0}, 0);
  mover->readInput = false;
  InputSystem::Instance().SetAxis("Look X", 10);  // 30 degrees to the right
  Frames(1);
  InputSystem::Instance().SetAxis("Look X", 0);
  const float yaw = follow->yaw();
  EXPECT_NEAR(yaw, 10 * follow->lookSpeed, 1e-3f);
  for (int i = 0; i < 30; ++i) {  // half a second walking straight on the old heading
    mover->Move({0, 0, 1}, false);
    Frames(1);
  }
  EXPECT_NEAR(follow->yaw(), yaw, 1e-3f);
}

TEST_F(CameraTest, PutSomewhereElseSheHasTheCameraBehindHerAtOnce) {
  GameObject* m = MotherWithCamera({0, 0.02f, 0}, 70);
  m->transform().SetPosition({10, 0.02f, 10});
  m->transform().SetEulerAngles({0, 180, 0});  // a level's spawn, facing -Z
  Frames(2);
  EXPECT_NEAR(glm::length(follow->pivot() - (m->transform().position() + Vector3(0, follow->lookHeight, 0))), 0,
              0.05f);
  EXPECT_LT(Math::Angle(FlatView(), m->transform().forward()), 1.0f) << "looking the way she faces";
}

struct OrbitCase {
  const char* axis;
  float value;
  float FollowCamera::*limit;
  float (FollowCamera::*read)() const;
};
class OrbitLimits : public CameraTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitLimits, LookAndZoomStopAtTheirLimits) {
  const OrbitCase c = GetParam();
  MotherWithCamera({0, 0.02f, 0});
  InputSystem::Instance().SetAxis(c.axis, c.value);
  Frames(30);
  EXPECT_NEAR((follow->*c.read)(), follow->*c.limit, 1e-3f) << c.axis << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Limits, OrbitLimits,
                         ::testing::Values(OrbitCase{"Look Y", -50, &FollowCamera::maxPitch, &FollowCamera::pitch},
                                           OrbitCase{"Look Y", 50, &FollowCamera::minPitch, &FollowCamera::pitch},
                                           OrbitCase{"Mouse ScrollWheel", 5, &FollowCamera::minDistance,
                                                     &FollowCamera::distance},
                                           OrbitCase{"Mouse ScrollWheel", -5, &FollowCamera::maxDistance,
                                                     &FollowCamera::distance}));

TEST_F(CameraTest, TheMouseOnlyLooksWhenItIsMeantTo) {
  MotherWithCamera({0, 0.02f, 0});
  const float yaw = follow->yaw();
  InputSystem::Instance().AddMouseDelta(5, 0);  // a bare move of the pointer
  Frames(1);
  EXPECT_NEAR(follow->yaw(), yaw, 1e-4f);
  InputSystem::Instance().AddMouseDelta(5, 0, true);  // dragging the view
  Frames(1);
  EXPECT_NEAR(follow->yaw(), yaw + 5 * follow->lookSpeed, 1e-3f);
}

TEST_F(CameraTest, TheLockKeyLocksTheCursorAndEscapeFreesIt) {
  MotherWithCamera({0, 0.02f, 0});
  InputSystem::Instance().Press("l");
  Frames(1);
  InputSystem::Instance().Release("l");
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible);
  InputSystem::Instance().Press("escape");
  Frames(1);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
}

// A corridor 2.4 m wide with walls 3 m high: wherever the player turns the
// view, nothing stands between the camera and her head, the camera is never
// inside a wall, and it looks over the walls rather than into her face.
TEST_F(CameraTest, InACorridorTheCameraNeverGoesThroughAWall) {
  for (float x : {-1.3f, 1.3f}) {
    GameObject* wall = Make("Wall");
    wall->transform().SetPosition({x, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->size = {0.2f, 3, 30};
    Live(wall);
  }
  MotherWithCamera({0, 0.02f, 0});
  follow->SetDistance(6);
  Frames(60);
  for (float pitch : {12.0f, 40.0f}) {
    for (int yaw = 0; yaw < 360; yaw += 15) {
      follow->SetOrbit(static_cast<float>(yaw), pitch);
      Frames(2);
      const Vector3 eye = cam->transform().position();
      const Vector3 head = follow->pivot();
      const bool inWall = std::fabs(std::fabs(eye.x) - 1.3f) < 0.1f + 0.1f && eye.y < 3.1f;
      EXPECT_FALSE(inWall) << "inside a wall at yaw " << yaw << " pitch " << pitch;
      EXPECT_GT(glm::length(eye - head), 0.9f * 6) << "in her face at yaw " << yaw << " pitch " << pitch;
      RaycastHit hit;
      const Vector3 toEye = eye - head;
      EXPECT_FALSE(Physics::Raycast(head, toEye, hit, glm::length(toEye)))
          << "a wall between her and the camera at yaw " << yaw << " pitch " << pitch;
    }
  }
  // Along the corridor nothing is in the way: the camera keeps its distance
  // and comes back down to the player's pitch.
  follow->SetOrbit(0, 20);
  Frames(180);
  EXPECT_NEAR(glm::length(cam->transform().position() - follow->pivot()), 6.0f, 0.05f);
  EXPECT_NEAR(follow->shownPitch(), 20.0f, 0.01f);

  // Walls too high to look over: it comes in, in front of the wall.
  for (float x : {-1.3f, 1.3f}) {
    GameObject* wall = Make("HighWall");
    wall->transform().SetPosition({x, 50, 0});
    wall->AddComponent<BoxCollider>()->size = {0.2f, 100, 30};
    Live(wall);
  }
  follow->SetOrbit(90, 30);
  Frames(2);
  const Vector3 eye = cam->transform().position(), head = follow->pivot();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(head, eye - head, hit, glm::length(eye - head)));
  EXPECT_LT(eye.x, 1.2f);
}

TEST_F(CameraTest, ALampShadeBetweenTheCameraAndHerFadesAndComesBack) {
  // The shade has no collider: it does not stop the camera, it hides her.
  GameObject* shade = Make("Shade");
  shade->AddComponent<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
  shade->transform().SetLocalScale({0.6f, 0.4f, 0.6f});
  Live(shade);
  GameObject* m = MotherWithCamera({0, 0.02f, 0}, 0);
  GameObject* body = Make("Body", m);  // her own dress stands in the line of sight too
  body->transform().SetLocalPosition({0, 1.0f, 0});
  body->AddComponent<MeshRenderer>()->mesh = PrimitiveMesh::Capsule;
  Live(body);
  const Vector3 mid = (cam->transform().position() + follow->pivot()) * 0.5f;
  shade->transform().SetPosition(mid);
  follow->Start();  // gathers the scene's renderers again, with the shade where it hangs now
  Frames(30);
  auto* r = shade->GetComponent<MeshRenderer>();
  EXPECT_NEAR(r->fade, follow->occluderOpacity, 1e-3f);
  EXPECT_LT(r->EffectiveColor(0).a, 0.5f);
  EXPECT_EQ(body->GetComponent<MeshRenderer>()->fade, 1.0f) << "she never fades herself";
  follow->SetOrbit(90, follow->pitch());  // look from the side: the shade is out of the way
  Frames(30);
  EXPECT_EQ(r->fade, 1.0f);
}
}  // namespace

// While she and the camera stand still, the camera keeps its last rays; a
// door coming in behind it still moves it out of the way at once, and it
// goes back once the door has gone.
TEST_F(CameraTest, AWallMovingInBehindTheStillCameraMovesItAsideAndItComesBack) {
  MotherWithCamera({0, 0, 0});  // on the floor already: nothing eases
  follow->SetDistance(6);
  follow->SetOrbit(0, 20);
  Frames(60);
  const float free = glm::length(cam->transform().position() - follow->pivot());
  ASSERT_NEAR(free, 6.0f, 0.05f);

  GameObject* door = Make("Door");
  door->transform().SetPosition({20, 50, 0});
  door->AddComponent<BoxCollider>()->size = {4, 100, 0.2f};  // too high to look over
  Live(door);
  Frames(5);
  EXPECT_NEAR(glm::length(cam->transform().position() - follow->pivot()), free, 0.01f) << "the door is far away";

  const Vector3 stood = cam->transform().position();
  const Vector3 between = follow->pivot() + (stood - follow->pivot()) * 0.5f;
  door->transform().SetPosition({between.x, 50, between.z});
  Frames(5);
  EXPECT_GT(glm::length(cam->transform().position() - stood), 1.0f) << "the camera stayed behind the door";
  RaycastHit hit;
  const Vector3 toEye = cam->transform().position() - follow->pivot();
  EXPECT_FALSE(Physics::Raycast(follow->pivot(), toEye, hit, glm::length(toEye)));

  door->transform().SetPosition({20, 50, 0});
  Frames(240);
  EXPECT_NEAR(glm::length(cam->transform().position() - stood), 0.0f, 0.05f) << "it did not go back";
}
