// Camera projections: world to screen and back, rays through pixels, viewports,
// the main camera lookup.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::Screen;
using engine::Vector3;

// Compares camera projections with pixels worked out by hand, then checks that the conversions
// undo each other. The expected pixels depend on the 540 x 960 screen set before each test, which
// is reset afterwards because it is shared by all cameras. Screen points start at the bottom left
// and carry the depth in front of the camera as z; that depth is what lets a screen point be
// turned back into a world position.
class CameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Registered by hand, since this fixture does not install the render module.
    engine::TypeRegistry::Register<Camera>();
    Screen::SetResolution(540, 960);
  }
  void TearDown() override {
    EngineTest::TearDown();
    Screen::ResetResolution();
  }

  Camera* MakeCamera(const Vector3& position, const Vector3& euler, const char* tag = "Untagged") {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, CentreOfViewAndKnownPerspectivePoint) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90.0f;
  // Must be square for the corner check: at 540 x 960 the view is narrower than it is tall, and a
  // point with x equal to z would fall outside it.
  Screen::SetResolution(500, 500);
  // Straight ahead lands in the middle; at 90 degrees a point at (z, z) is on the top-right corner.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {250, 250, 10}, 1e-3f);
  ExpectNear(cam->WorldToScreenPoint({10, 10, 10}), {500, 500, 10}, 1e-2f);
  // Here x = -z, which is the left edge, while y = 0 stays at half height.
  ExpectNear(cam->WorldToScreenPoint({-5, 0, 5}), {0, 250, 5}, 1e-2f);
  // Behind the camera z is negative.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0.0f);
}

TEST_F(CameraTest, KnownOrthographicPoint) {
  Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0});  // looking straight down, +z is screen up
  cam->orthographic = true;
  cam->orthographicSize = 8.0f;  // 16 units tall; 9 units wide at 540 x 960
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {270, 480, 10}, 1e-3f);
  ExpectNear(cam->WorldToScreenPoint({4.5f, 0, 8}), {540, 960, 10}, 1e-2f);
  // At height 3 the point is 7 below the camera, so z is 7. Depth does not move x and y in this
  // projection, so it still lands in the corner.
  ExpectNear(cam->WorldToScreenPoint({-4.5f, 3, -8}), {0, 0, 7}, 1e-2f);
}

struct ProjectionCase {
  const char* name;
  bool orthographic;
  Rect viewport;
  Vector3 position;
  Vector3 euler;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBackAndRaysHitThePoint) {
  const ProjectionCase& c = GetParam();
  Camera* cam = MakeCamera(c.position, c.euler);
  cam->orthographic = c.orthographic;
  cam->orthographicSize = 6.0f;
  cam->fieldOfView = 45.0f;
  cam->rect = c.viewport;
  const Vector3 points[] = {{1, 0, 2}, {-2.5f, 0.5f, 4}, {3, 1, -1}, {0, 0, 0}};
  for (const Vector3& p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    // Fatal, because the ray checks below make sense only for a point ahead of the camera.
    ASSERT_GT(s.z, 0.0f) << "point must be in front of the camera";
    ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
    // The ray through the pixel passes through the point.
    engine::Ray ray = cam->ScreenPointToRay(s);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    Vector3 toPoint = p - ray.origin;
    // Distance along the ray to the spot nearest the point. It is a true distance only because the
    // direction has length 1, and if the ray passes through the point, that spot is the point
    // itself.
    float along = Vector3::Dot(toPoint, ray.direction);
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.GetPoint(along), p, 3e-3f);
    // Screen points stay inside the viewport's pixels when the point is in view.
    Vector3 v = cam->WorldToViewportPoint(p);
    Rect r = cam->pixelRect();
    // Viewport coordinates are fractions of the camera's own rectangle: in the left half of a 540
    // wide screen, 0.5 becomes 0 + 0.5 * 270 = 135.
    EXPECT_NEAR(s.x, r.x + v.x * r.width, 1e-3f);
    EXPECT_NEAR(s.y, r.y + v.y * r.height, 1e-3f);
  }
}

// Both projections run with full and partial viewports. The lambda makes each case name part of
// the test name, so names must be unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraRoundTrip,
    ::testing::Values(ProjectionCase{"PerspectiveFull", false, {0, 0, 1, 1}, {2, 12, -8}, {55, -15, 0}},
                      ProjectionCase{"PerspectiveLeftHalf", false, {0, 0, 0.5f, 1}, {2, 12, -8}, {55, 0, 0}},
                      ProjectionCase{"PerspectiveInset", false, {0.25f, 0.6f, 0.5f, 0.3f}, {0, 10, -10}, {45, 10, 5}},
                      ProjectionCase{"OrthographicFull", true, {0, 0, 1, 1}, {0, 15, 0}, {90, 0, 0}},
                      ProjectionCase{"OrthographicInset", true, {0.1f, 0.1f, 0.4f, 0.8f}, {3, 12, -9}, {50, -20, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ViewportMapsToItsPixels) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Starts at 0.5 * 540 = 270 and 0.25 * 960 = 240. Half its size of 270 x 480 further on is the
  // centre, (405, 480).
  cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
  Rect r = cam->pixelRect();
  EXPECT_FLOAT_EQ(r.x, 270.0f);
  EXPECT_FLOAT_EQ(r.y, 240.0f);
  EXPECT_FLOAT_EQ(r.width, 270.0f);
  EXPECT_FLOAT_EQ(r.height, 480.0f);
  // The centre of the view is the centre of the viewport, not of the screen.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {405, 480, 5}, 1e-3f);
  // A rect partly off the screen is clipped to it.
  cam->rect = {0.8f, -0.5f, 0.5f, 1.0f};
  // Across, 0.8 to 1.3 is cut to 0.8 to 1, leaving 108 pixels from 432. Upwards, -0.5 to 0.5 is
  // cut to 0 to 0.5, leaving 480 from the bottom.
  r = cam->pixelRect();
  EXPECT_FLOAT_EQ(r.x, 432.0f);
  EXPECT_FLOAT_EQ(r.y, 0.0f);
  EXPECT_FLOAT_EQ(r.width, 108.0f);
  EXPECT_FLOAT_EQ(r.height, 480.0f);
}

TEST_F(CameraTest, ScreenResizeChangesAspectAndProjection) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
  Vector3 before = cam->WorldToScreenPoint({1, 1, 5});
  // Doubles both sides, so the aspect stays 0.5625 and the same world point lands at twice the
  // pixel coordinates.
  Screen::SetResolution(1080, 1920);
  Vector3 after = cam->WorldToScreenPoint({1, 1, 5});
  EXPECT_NEAR(after.x, before.x * 2, 1e-2f);
  EXPECT_NEAR(after.y, before.y * 2, 1e-2f);
}

TEST_F(CameraTest, BrokenSettingsStayFinite) {
  Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});
  // A zero angle, a far plane behind the near one and an empty viewport could each lead to a
  // division by zero. The test asks for finite results, not for particular values.
  cam->fieldOfView = 0.0f;
  cam->nearClipPlane = 0.0f;
  cam->farClipPlane = -1.0f;
  cam->rect = {0, 0, 0, 0};
  Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
  engine::Ray ray = cam->ScreenPointToRay(Vector3{10, 10, 0});
  EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.y));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  // An untagged camera serves as the main one when no tagged camera is available.
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // Enabled again first, so that the next fallback is due to the inactive object alone.
  tagged->SetEnabled(true);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), tagged);
  engine::Object::Destroy(tagged->gameObject());
  // The destruction takes effect during the frame, so the lookup and the count must come after it.
  Step();
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
}

}  // namespace
