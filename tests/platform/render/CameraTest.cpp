/*
 * Checks that a camera's rays, its world-to-viewport and world-to-screen mappings, its matrices
 * and its field of view all describe the same view. That view depends on the screen size held in
 * the static Application::screenWidth and screenHeight, so the tests set both before asking for
 * rays, and CameraTest puts the old size back afterwards. The ViewportRay tests repeat for each
 * listed screen and pose. Rays are compared by angle and points by distance, with small tolerances
 * for float rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

class CameraTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    savedW = Application::screenWidth;
    savedH = Application::screenHeight;
  }
  void TearDown() override {
    Application::screenWidth = savedW;
    Application::screenHeight = savedH;
    TestWorld::TearDown();
  }
  // Every call makes a new object, and the order of calls matters to Camera::main(), which takes
  // the first camera that qualifies.
  Camera* MakeCamera(const std::string& name, const std::string& tag = "MainCamera") {
    GameObject* g = Make(name);
    g->tag = tag;
    Live(g);
    return g->AddComponent<Camera>();
  }
  int savedW = 0, savedH = 0;
};

// One screen size in pixels with a camera position and Euler angles in degrees.
struct ViewCase {
  int width, height;
  Vector3 position, euler;
};
class ViewportRay : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewportRay, CentreRayPointsAlongTheCameraForward) {
  const ViewCase c = GetParam();
  Application::screenWidth = c.width;
  Application::screenHeight = c.height;
  Camera* cam = MakeCamera("Main");
  cam->transform().SetPosition(c.position);
  cam->transform().SetEulerAngles(c.euler);
  const Vector3 forward = cam->transform().forward();
  const Ray r = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  EXPECT_LT(Math::Angle(r.direction, forward), 0.01f);
  EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
  // The ray does not start at the camera itself but nearClipPlane further along its forward axis.
  EXPECT_LT(Math::Distance(r.origin, c.position + forward * cam->nearClipPlane), 1e-4f) << "starts on the near plane";
}

TEST_P(ViewportRay, EdgeRaysSpanTheFieldOfViewAtTheScreensAspect) {
  const ViewCase c = GetParam();
  Application::screenWidth = c.width;
  Application::screenHeight = c.height;
  Camera* cam = MakeCamera("Main");
  cam->fieldOfView = 50;
  cam->transform().SetPosition(c.position);
  cam->transform().SetEulerAngles(c.euler);
  // The view drawn: the designer's 50 degrees, widened on a portrait screen
  // (APortraitScreenWidensTheView says by how much).
  const float fov = cam->fieldOfViewNow();
  if (c.width >= c.height) {
    EXPECT_EQ(fov, 50.0f);
  }
  const Vector3 top = cam->ViewportPointToRay({0.5f, 1, 0}).direction;
  const Vector3 bottom = cam->ViewportPointToRay({0.5f, 0, 0}).direction;
  // Top and bottom lie on opposite edges, so the angle between them is the whole vertical field of
  // view, not half of it.
  EXPECT_NEAR(Math::Angle(top, bottom), fov, 0.01f);
  EXPECT_GT(glm::dot(top, cam->transform().up()), 0) << "viewport y runs upwards";
  // The tangent of the half angle scales with the aspect, not the angle itself. At 50 degrees on
  // 1280x720, tan 25 is 0.466, times 1.778 is 0.829, which gives about 39.7 degrees to the side.
  // The product is evaluated from left to right in float, so width / height is never an integer
  // division.
  const float halfWidth = std::atan(std::tan(fov / 2 * Math::Deg2Rad) * c.width / c.height) * Math::Rad2Deg;
  const Vector3 right = cam->ViewportPointToRay({1, 0.5f, 0}).direction;
  EXPECT_NEAR(Math::Angle(right, cam->transform().forward()), halfWidth, 0.01f);
  EXPECT_GT(glm::dot(right, cam->transform().right()), 0);
}

TEST_P(ViewportRay, WorldPointsMapBackToTheirViewportPoint) {
  const ViewCase c = GetParam();
  Application::screenWidth = c.width;
  Application::screenHeight = c.height;
  Camera* cam = MakeCamera("Main");
  cam->transform().SetPosition(c.position);
  cam->transform().SetEulerAngles(c.euler);
  for (Vector3 v : {Vector3(0.25f, 0.75f, 0), Vector3(0.9f, 0.1f, 0)}) {
    // Any distance along the ray would do, because all its points share one viewport position; 7
    // is just well in front of the camera.
    const Vector3 p = cam->ViewportPointToRay(v).GetPoint(7);
    const Vector3 back = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(back.x, v.x, 1e-4f);
    EXPECT_NEAR(back.y, v.y, 1e-4f);
    const Vector3 screen = cam->WorldToScreenPoint(p);
    // Screen points are viewport points times the size in pixels: 0.25 on a screen 1280 wide is
    // 320.
    EXPECT_NEAR(screen.x, v.x * c.width, 1e-2f);
    const Ray again = cam->ScreenPointToRay(screen);
    EXPECT_LT(Math::Angle(again.direction, cam->ViewportPointToRay(v).direction), 0.01f);
  }
}

// Landscape, portrait and square screens, with the camera level, tilted either way and almost
// vertical. The square one still counts as unwidened in the field of view test.
INSTANTIATE_TEST_SUITE_P(Screens, ViewportRay,
                         ::testing::Values(ViewCase{1280, 720, {0, 1.6f, 0}, {0, 0, 0}},
                                           ViewCase{1920, 1080, {3, 2, -5}, {20, 135, 0}},
                                           ViewCase{720, 1280, {-1, 0.5f, 2}, {-35, 270, 0}},
                                           ViewCase{1000, 1000, {0, 10, 0}, {89, 0, 0}}));

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Side", "Untagged");
  Camera* hidden = MakeCamera("Hidden");
  Camera* off = MakeCamera("Off");
  Camera* main = MakeCamera("Main");
  // One camera fails by its inactive object and the other by its own enabled flag; both were made
  // before "Main", so either would win if its check were missing.
  hidden->gameObject().SetActive(false);
  off->enabled = false;
  EXPECT_EQ(Camera::main(), main);
  hidden->gameObject().SetActive(true);
  // Active again, "Hidden" comes before "Main" because it was made earlier.
  EXPECT_EQ(Camera::main(), hidden);
  (void)untagged;
}

TEST_F(CameraTest, ProjectionPutsTheCentreRayInTheMiddleOfTheScreen) {
  Application::screenWidth = 1280;
  Application::screenHeight = 720;
  Camera* cam = MakeCamera("Main");
  cam->transform().SetPosition({1, 2, 3});
  cam->transform().SetEulerAngles({10, 40, 0});
  const Vector3 p = cam->ViewportPointToRay({0.75f, 0.25f, 0}).GetPoint(5);
  const glm::vec4 clip = cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(p, 1);
  // Clip space runs from -1 to 1 where the viewport runs from 0 to 1: 0.75 * 2 - 1 is 0.5, and
  // 0.25 * 2 - 1 is -0.5. Depth must fall inside the same -1 to 1 range.
  EXPECT_NEAR(clip.x / clip.w, 0.5f, 1e-4f);
  EXPECT_NEAR(clip.y / clip.w, -0.5f, 1e-4f);
  EXPECT_GT(clip.z / clip.w, -1.0f);
  EXPECT_LT(clip.z / clip.w, 1.0f);
}

}  // namespace

// Held upright, a screen keeps the width of view a square one shows, up to
// the widest allowed; a landscape screen draws the designer's view.
TEST_F(CameraTest, APortraitScreenWidensTheView) {
  Camera* cam = MakeCamera("Cam");
  cam->fieldOfView = 60;
  struct Case {
    int width, height;
    // The tangent of half the angle is divided by the aspect. For 900x1000, tan 30 / 0.9 is 0.64,
    // or about 65.3 degrees in full. For 720x1280 the same sum gives about 91.5, so the limit of
    // 90 applies.
    float fov;
  } cases[] = {{1280, 720, 60.0f}, {1000, 1000, 60.0f}, {900, 1000, 65.3f}, {720, 1280, 90.0f}, {390, 844, 90.0f}};
  for (const Case& c : cases) {
    Application::screenWidth = c.width;
    Application::screenHeight = c.height;
    EXPECT_NEAR(cam->fieldOfViewNow(), c.fov, 0.1f) << c.width << "x" << c.height;
    // The rays and the projection follow the same view: the top edge of the
    // viewport is half that angle above the forward axis.
    const Ray top = cam->ViewportPointToRay({0.5f, 1.0f, 0});
    // The camera is never turned here, so forward is +z and the ray's height over its z gives the
    // angle directly.
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * Math::Rad2Deg, c.fov / 2, 0.1f);
  }
}
