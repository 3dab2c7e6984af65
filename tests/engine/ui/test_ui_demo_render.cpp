// The demo panel (assets/scenes/ui_demo.json) drawn headless on SDL's
// offscreen driver: a button, a radial and a horizontal fill, labels with
// rich text and a world-space label. The frame is checked pixel by pixel and
// written as a PNG ($CARPARK_SCREENSHOT_DIR/ui_demo.png when that is set, else
// in the test's data folder). Skips where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/render.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using namespace engine;

class UiDemoRenderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RenderOptions options;
    options.mode = engine::RenderMode::Offscreen;
    options.width = 540;
    options.height = 960;
    system_ = &InstallRendering(engine(), options);
    if (!system_->hasGraphics()) GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver here";
  }

  Image Frame() {
    Step();
    Image frame;
    EXPECT_TRUE(system_->ReadScreenPixels(frame));
    return frame;
  }
  static bool Near(const Image& img, int x, int y, const Color& expected, float tolerance = 0.06f) {
    Color c = img.GetPixel(x, y);
    return std::fabs(c.r - expected.r) < tolerance && std::fabs(c.g - expected.g) < tolerance &&
           std::fabs(c.b - expected.b) < tolerance;
  }
  /// Pixels in a screen rect brighter than `level` on every channel (white text).
  static int Bright(const Image& img, int x0, int y0, int x1, int y1, float level = 0.85f) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color c = img.GetPixel(x, y);
        n += c.r > level && c.g > level && c.b > level;
      }
    return n;
  }

  RenderSystem* system_ = nullptr;
};

TEST_F(UiDemoRenderTest, TheDemoPanelDrawsItsElements) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("ui_demo"));
  Step();
  Image frame = Frame();
  const char* dir = std::getenv("CARPARK_SCREENSHOT_DIR");
  std::filesystem::path out = dir ? std::filesystem::path(dir) / "ui_demo.png" : dataDir() / "ui_demo.png";
  EXPECT_TRUE(frame.WritePng(out));

  // Reference 1080 x 1920 on 540 x 960: half size. The panel's centre is at (270, 530).
  const Color blue{0.18f, 0.53f, 0.87f}, green{0.18f, 0.80f, 0.44f}, grey{0.30f, 0.33f, 0.40f};
  const Color orange{1.0f, 0.62f, 0.10f};
  EXPECT_TRUE(Near(frame, 160, 330, blue)) << "button";
  EXPECT_GT(Bright(frame, 220, 310, 320, 350), 100) << "button caption";
  EXPECT_GT(Bright(frame, 60, 725, 480, 785), 300) << "title";
  // The ring fills 65 % clockwise from the bottom: the left and top are green, the lower right grey.
  EXPECT_TRUE(Near(frame, 110, 540, green)) << "ring, filled part";
  EXPECT_TRUE(Near(frame, 225, 480, grey)) << "ring, empty part";
  // The bar fills its left 40 %: x 280..352 of 280..460.
  EXPECT_TRUE(Near(frame, 300, 560, orange)) << "bar, filled part";
  EXPECT_TRUE(Near(frame, 420, 560, grey)) << "bar, empty part";
  // The world-space label sits low on the screen, in perspective, over the sky colour.
  EXPECT_GT(Bright(frame, 100, 60, 440, 200), 150) << "world-space label";
  EXPECT_GT(system_->lastQuads(), 10);

  // The button's scene binding fills the ring when it is tapped.
  ScriptedPointer().Click({270, 330});
  Step();
  frame = Frame();
  EXPECT_TRUE(Near(frame, 225, 480, green)) << "ring after the tap";
  if (dir) frame.WritePng(std::filesystem::path(dir) / "ui_demo_after_tap.png");
}

}  // namespace
}  // namespace ui_test
