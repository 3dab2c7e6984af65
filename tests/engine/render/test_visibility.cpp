// Renderer visibility: a renderer is visible when its world bounds meet the
// view of any enabled camera that draws its layer, as of the last rendered frame.
// These run without graphics; culling works the same either way.
#include <gtest/gtest.h>

#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

class VisibilityTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Install(RenderMode::None);
  }
  // No material is passed because nothing is drawn; the mesh and the transform are enough to give
  // the renderer its world bounds.
  Renderer* Box(const Vector3& p, const Vector3& scale = {1, 1, 1}) {
    return MakeShape("Box", p, scale)->GetComponent<Renderer>();
  }
};

TEST_F(VisibilityTest, InsideAndOutsideThePerspectiveFrustum) {
  MakeCamera({0, 10, -10}, {45, 0, 0});  // looks at the origin
  struct Case {
    const char* what;
    Vector3 position;
    bool visible;
  };
  // The quoted edge fits a 60 degree vertical view at 9:16: the origin is 14.14 units away, 14.14
  // * tan 30 = 8.16 half height, times 9/16 = 4.59 half width. The box at -4.8 reaches in to -4.3
  // and counts; the one at -6.5 ends at -6.0 and does not. The far case lies about 1004 units
  // along the view axis, so no side plane can be what rejects it.
  const Case cases[] = {
      {"at the centre of the view", {0, 0, 0}, true},
      {"far to the left", {-60, 0, 0}, false},
      {"behind the camera", {0, 10, -20}, false},
      {"beyond the far plane", {0, -700, 700}, false},
      {"closer than the near plane, straddling it", {0, 10, -9.8f}, true},
      {"half out of the side of the view (the edge is at x = -4.59)", {-4.8f, 0, 0}, true},
      {"clear of the side of the view", {-6.5f, 0, 0}, false},
  };
  // The pointers refer into the cases array, which outlives this list. All boxes are made before
  // the one Step(), so a single frame decides every case.
  std::vector<std::pair<const Case*, Renderer*>> boxes;
  for (const Case& c : cases) boxes.emplace_back(&c, Box(c.position));
  Step();
  for (auto& [c, r] : boxes) EXPECT_EQ(r->isVisible(), c->visible) << c->what;
}

TEST_F(VisibilityTest, FollowsTheLastRenderedFrame) {
  MakeCamera({0, 10, -10}, {45, 0, 0});
  Renderer* r = Box({0, 0, 0});
  EXPECT_FALSE(r->isVisible()) << "nothing is visible before the first rendered frame";
  Step();
  EXPECT_TRUE(r->isVisible());
  // Moving out of view shows only after the next frame is rendered.
  r->transform().SetPosition({0, 0, -500});
  // The renderer still reports the answer stored by the last frame; the new position, far behind
  // the camera, has not been tested yet.
  EXPECT_TRUE(r->isVisible());
  Step();
  EXPECT_FALSE(r->isVisible());
}

TEST_F(VisibilityTest, OrthographicBoundsAndObjectScale) {
  Camera* cam = MakeCamera({0, 20, 0}, {90, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 5;  // x spans +-2.8125 at 9:16, z spans +-5
  // Spans x from 2 to 3 and z from 4 to 5. It crosses the side at 2.8125, and overlapping the view
  // is enough to be visible.
  Renderer* inside = Box({2.5f, 0, 4.5f});
  Renderer* outside = Box({4, 0, 0});
  Renderer* scaledIn = Box({4, 0, 0}, {3, 1, 1});  // reaches x = 2.5
  Step();
  EXPECT_TRUE(inside->isVisible());
  EXPECT_FALSE(outside->isVisible());
  EXPECT_TRUE(scaledIn->isVisible());
}

TEST_F(VisibilityTest, AnyEnabledCameraThatDrawsTheLayerCounts) {
  // The cameras stand 100 units apart, so each sees just the box in front of it and a change to
  // one cannot hide the other's.
  Camera* a = MakeCamera({0, 10, -10}, {45, 0, 0});
  Camera* b = MakeCamera({100, 10, -10}, {45, 0, 0}, "Untagged");
  Renderer* nearA = Box({0, 0, 0});
  Renderer* nearB = Box({100, 0, 0});
  nearB->gameObject()->SetLayer(13);
  Step();
  EXPECT_TRUE(nearA->isVisible());
  EXPECT_TRUE(nearB->isVisible());

  b->cullingMask = ~(1 << 13);
  Step();
  EXPECT_FALSE(nearB->isVisible()) << "a camera that does not draw layer 13 does not see it";

  // The mask is restored before the camera is disabled, so the disabled state is the one thing
  // left that can hide nearB.
  b->cullingMask = -1;
  b->SetEnabled(false);
  Step();
  EXPECT_FALSE(nearB->isVisible());
  EXPECT_TRUE(nearA->isVisible());

  a->gameObject()->SetActive(false);
  Step();
  EXPECT_FALSE(nearA->isVisible()) << "no camera left";
}

TEST_F(VisibilityTest, DisabledOrInactiveRenderersAreNotVisible) {
  MakeCamera({0, 10, -10}, {45, 0, 0});
  Renderer* r = Box({0, 0, 0});
  Renderer* withoutMesh = Box({0, 0, 0});
  // Without a mesh there are no bounds to test, so this renderer must read as not visible although
  // it stands in the same place as the visible one.
  withoutMesh->GetComponent<MeshFilter>()->SetMesh(nullptr);
  Step();
  ASSERT_TRUE(r->isVisible());
  EXPECT_FALSE(withoutMesh->isVisible());
  r->SetEnabled(false);
  Step();
  EXPECT_FALSE(r->isVisible());
  // Enabled again first, so that the inactive object alone explains the last result.
  r->SetEnabled(true);
  r->gameObject()->SetActive(false);
  Step();
  EXPECT_FALSE(r->isVisible());
}

TEST_F(VisibilityTest, CustomCullingMatrixWidensTheView) {
  Camera* cam = MakeCamera({0, 10, -10}, {45, 0, 0});
  // At x = -60 the box is far beyond the view's edge but well within a culling box reaching 99
  // units to each side. The projection is multiplied on the left of worldToCameraMatrix(), so
  // world points go into camera space first.
  Renderer* aside = Box({-60, 0, 0});
  Step();
  ASSERT_FALSE(aside->isVisible());
  // A culling box of +-99 around the camera, as the world bend uses.
  cam->SetCullingMatrix(Camera::Orthographic(-99, 99, -99, 99, 0.001f, 99) * cam->worldToCameraMatrix());
  Step();
  EXPECT_TRUE(aside->isVisible());
  cam->ResetCullingMatrix();
  Step();
  EXPECT_FALSE(aside->isVisible());
}

TEST_F(VisibilityTest, BeforeCameraHooksCanSetTheCullingMatrix) {
  Camera* cam = MakeCamera({0, 10, -10}, {45, 0, 0});
  Renderer* aside = Box({-60, 0, 0});
  int before = 0, after = 0;
  // The hook must run before this camera's culling for its matrix to count in the same frame, and
  // the after hook must run once culling is done, or the reset would undo it too early.
  int h1 = RenderHooks::AddBeforeCameraRender([&](Camera& c) {
    ++before;
    c.SetCullingMatrix(Camera::Orthographic(-99, 99, -99, 99, 0.001f, 99) * c.worldToCameraMatrix());
  });
  int h2 = RenderHooks::AddAfterCameraRender([&](Camera& c) {
    ++after;
    c.ResetCullingMatrix();
  });
  Step();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(aside->isVisible());
  // The camera is back to its own matrix, while the visibility worked out with the wide one stays
  // until the next frame.
  EXPECT_FALSE(cam->hasCustomCullingMatrix());
  // Both hooks hold references to this test's local counters, so they must be gone before the test
  // returns.
  RenderHooks::Remove(h1);
  RenderHooks::Remove(h2);
  Step();
  EXPECT_EQ(before, 1) << "a removed hook runs no more";
  EXPECT_FALSE(aside->isVisible());
}

TEST_F(VisibilityTest, DestroyedRendererLeavesTheList) {
  MakeCamera({0, 10, -10}, {45, 0, 0});
  Renderer* r = Box({0, 0, 0});
  size_t before = Renderer::allRenderers().size();
  Object::Destroy(r->gameObject());
  // Destroyed objects are cleared away at the end of a frame, so the list is counted after one.
  // Comparing with the earlier size avoids relying on an absolute count.
  Step();
  EXPECT_EQ(Renderer::allRenderers().size(), before - 1);
}

}  // namespace
}  // namespace render_test
