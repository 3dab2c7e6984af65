// The 2D batch through overlay and camera passes: screen-space quads in pixels,
// clipping, textures, blending, world-space quads and batching.
#include <gtest/gtest.h>

#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// Draws 2D quads through render hooks and reads the resulting pixels and batch counts back. A test
// registers a pass as a callback; rendering a frame calls it with a Renderer2D, which gathers
// quads into draw calls. The fixture's camera clears to black, so any other colour comes from a
// quad or a shape. Hooks live outside the fixture, so each id is kept in hooks_ and removed in
// TearDown.
class OverlayTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Install(RenderMode::Offscreen);
    // Skipping in SetUp keeps the test body from running, but TearDown still runs; it copes
    // because hooks_ is then empty and cam_ is not used there.
    if (!system()->hasGraphics()) GTEST_SKIP() << "no OpenGL 3.3 context here; the 2D batch needs one";
    cam_ = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam_->backgroundColor = Color::Black();
  }
  void TearDown() override {
    // The callbacks capture locals of the finished test body by reference, so they must be gone
    // before anything could render again.
    for (int id : hooks_) RenderHooks::Remove(id);
    RenderTest::TearDown();
  }
  void Overlay(int order, RenderHooks::OverlayPass pass) { hooks_.push_back(RenderHooks::AddOverlayPass(order, std::move(pass))); }
  static bool Near(const Color& a, const Color& b) { return ColorDistance(a, b) <= 3; }

  Camera* cam_ = nullptr;
  std::vector<int> hooks_;
};

TEST_F(OverlayTest, ScreenQuadsInPixelsWithTheOriginBottomLeft) {
  // Covers x from 10 to 109 and y from 20 to 69; the far edges at 110 and 70 are already outside.
  Overlay(0, [](Renderer2D& r) { r.DrawQuad(Rect(10, 20, 100, 50), Color::Red()); });
  Image image = RenderFrame();
  EXPECT_TRUE(Near(image.GetPixel(10, 20), Color::Red()));
  EXPECT_TRUE(Near(image.GetPixel(109, 69), Color::Red()));
  EXPECT_TRUE(Near(image.GetPixel(110, 70), Color::Black()));
  EXPECT_TRUE(Near(image.GetPixel(9, 20), Color::Black()));
  EXPECT_TRUE(Near(image.GetPixel(50, 19), Color::Black()));
}

TEST_F(OverlayTest, PassesRunInSortOrderAndBlend) {
  // Registered first but with the higher order, so it must draw last. In the reverse order the
  // opaque red would hide the blue.
  Overlay(10, [](Renderer2D& r) { r.DrawQuad(Rect(0, 0, 200, 200), Color(0, 0, 1, 0.5f)); });
  Overlay(-5, [](Renderer2D& r) { r.DrawQuad(Rect(0, 0, 200, 200), Color::Red()); });
  Image image = RenderFrame();
  EXPECT_TRUE(Near(image.GetPixel(100, 100), Color(0.5f, 0, 0.5f))) << "half blue over red";
}

TEST_F(OverlayTest, ClipRectCutsQuads) {
  Overlay(0, [](Renderer2D& r) {
    // Leaves pixels 50 to 69 on both axes, so 60 is inside while 49 and 71 are cut away.
    r.SetClipRect(Rect(50, 50, 20, 20));
    r.DrawQuad(Rect(0, 0, 200, 200), Color::Green());
    r.ClearClipRect();
    r.DrawQuad(Rect(300, 300, 10, 10), Color::Green());
  });
  Image image = RenderFrame();
  EXPECT_TRUE(Near(image.GetPixel(60, 60), Color::Green()));
  EXPECT_TRUE(Near(image.GetPixel(49, 60), Color::Black()));
  EXPECT_TRUE(Near(image.GetPixel(71, 60), Color::Black()));
  EXPECT_TRUE(Near(image.GetPixel(305, 305), Color::Green())) << "the clip ends with ClearClipRect";
  // Counts the clipped quad as well as the free one.
  EXPECT_EQ(system()->lastQuads(), 2);
  EXPECT_EQ(system()->batch().drawCallCount(), 1) << "clipping does not break the batch";
}

TEST_F(OverlayTest, TexturedQuadsUseTheirUvRectangle) {
  // 2 x 2: bottom row red, green; top row blue, white.
  const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  Texture tex(2, 2, px);
  tex.filterMode = FilterMode::Point;
  Overlay(0, [&](Renderer2D& r) {
    // Without a uv rectangle the quad shows the whole texture: each texel covers 50 pixels, so
    // (75, 25) falls on the green one at the bottom right.
    r.DrawQuad(Rect(0, 0, 100, 100), Color::White(), &tex);
    r.DrawQuad(Rect(200, 0, 50, 50), Color::White(), &tex, Rect(0.5f, 0.5f, 0.5f, 0.5f));  // the white texel
    // The quad's colour multiplies the texel: white times (1, 1, 0) is yellow.
    r.DrawQuad(Rect(300, 0, 50, 50), Color(1, 1, 0), &tex, Rect(0.5f, 0.5f, 0.5f, 0.5f));  // tinted
  });
  Image image = RenderFrame();
  EXPECT_TRUE(Near(image.GetPixel(25, 25), Color::Red()));
  EXPECT_TRUE(Near(image.GetPixel(75, 25), Color::Green()));
  EXPECT_TRUE(Near(image.GetPixel(25, 75), Color::Blue()));
  EXPECT_TRUE(Near(image.GetPixel(75, 75), Color::White()));
  EXPECT_TRUE(Near(image.GetPixel(225, 25), Color::White()));
  EXPECT_TRUE(Near(image.GetPixel(325, 25), Color(1, 1, 0)));
  EXPECT_EQ(system()->batch().drawCallCount(), 1) << "one texture, one draw";
}

TEST_F(OverlayTest, TextureChangesSplitTheBatch) {
  Texture a(1, 1), b(1, 1);
  Overlay(0, [&](Renderer2D& r) {
    r.DrawQuad(Rect(0, 0, 10, 10), Color::White(), &a);
    r.DrawQuad(Rect(0, 0, 10, 10), Color::White(), &a);
    r.DrawQuad(Rect(0, 0, 10, 10), Color::White(), &b);
    r.DrawQuad(Rect(0, 0, 10, 10), Color::White(), &a);
  });
  RenderFrame();
  // The sequence a, a, b, a makes three runs. The last quad cannot join the first two, because it
  // would then be drawn before b and the overlap would change.
  EXPECT_EQ(system()->batch().drawCallCount(), 3);
}

TEST_F(OverlayTest, TextureEditsShowAfterApply) {
  Texture tex(1, 1);
  tex.SetPixel(0, 0, Color::Red());
  tex.Apply();
  Overlay(0, [&](Renderer2D& r) { r.DrawQuad(Rect(0, 0, 10, 10), Color::White(), &tex); });
  EXPECT_TRUE(Near(RenderFrame().GetPixel(5, 5), Color::Red()));
  // The texture has already been drawn once, so this covers updating an existing texture and not
  // just its first use.
  tex.SetPixel(0, 0, Color::Blue());
  tex.Apply();
  EXPECT_TRUE(Near(RenderFrame().GetPixel(5, 5), Color::Blue()));
}

TEST_F(OverlayTest, CameraPassesDrawInWorldSpaceBehindNearerGeometry) {
  MakeShape("Box", {0.5f, 0, -2}, {1, 1, 1}, MakeMaterial(Color::Red(), "Unlit"));
  int id = RenderHooks::AddCameraPass(0, [](Camera&, Renderer2D& r) {
    // Listed clockwise as the camera at z = -10 sees them.
    const Vector3 corners[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    r.DrawQuad(corners, Color::Green());
  });
  hooks_.push_back(id);
  Image image = RenderFrame();
  Vector3 left = cam_->WorldToScreenPoint({-0.5f, 0, 0});
  // Seen in perspective from z = -10, the ray to x = 0.5 crosses the box's front face at z = -2.5
  // at x = 0.375, inside its span of 0 to 1. The ray to x = -0.5 crosses there at -0.375 and
  // misses the box.
  Vector3 covered = cam_->WorldToScreenPoint({0.5f, 0, 0});
  EXPECT_TRUE(Near(image.GetPixel(static_cast<int>(left.x), static_cast<int>(left.y)), Color::Green()));
  EXPECT_TRUE(Near(image.GetPixel(static_cast<int>(covered.x), static_cast<int>(covered.y)), Color::Red()))
      << "the box in front hides the world-space quad";
}

TEST_F(OverlayTest, HooksAddedDuringAFrameStartNextFrame) {
  int later = 0;
  Overlay(0, [&](Renderer2D&) {
    // In the first frame hooks_ holds only the outer pass, so the inner one is added once; from
    // then on the size is 2. The new pass has a higher order than the running one, yet must still
    // wait for the next frame.
    if (hooks_.size() == 1) hooks_.push_back(RenderHooks::AddOverlayPass(1, [&](Renderer2D&) { ++later; }));
  });
  Step();
  EXPECT_EQ(later, 0);
  Step();
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace render_test
