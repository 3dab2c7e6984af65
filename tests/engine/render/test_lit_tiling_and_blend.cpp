// The lit shader's texture tiling ("_Tiling") and its blend toward a flat
// colour ("_BlendColor" by "_BlendCoef"), seen in rendered pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// Renders a plane seen from above and compares single pixels with computed colours to check the
// lit shader's tiling and colour blend. A test sets material values, renders a frame and passes it
// to PixelAt, which projects a world point to a pixel and reports the position and both colours on
// a mismatch. Expected colours go through LitTop wherever lighting applies, so they follow the
// fixture's light. Material changes have to come before the RenderFrame that should show them.
constexpr int kTolerance = 3;  // in 0..255 steps

class LitTilingBlendTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Install(RenderMode::Offscreen);
  }
  ::testing::AssertionResult PixelAt(const Image& image, Camera* cam, const Vector3& world, const Color& expected) {
    // The projected position is in pixels with a fraction; the casts drop the fraction and pick
    // the pixel that contains the point.
    const Vector3 p = cam->WorldToScreenPoint(world);
    const Color a = image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    if (ColorDistance(a, expected) <= kTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at x " << world.x << ": " << a.r << " " << a.g << " " << a.b
                                         << ", expected " << expected.r << " " << expected.g << " " << expected.b;
  }
};

// A macro because GTEST_SKIP returns from the enclosing function: inside a helper it would leave
// only the helper, and the test body would go on.
#define SKIP_WITHOUT_GRAPHICS()                                                                         \
  if (!RequireGraphics())                                                                               \
  GTEST_SKIP() << "SDL's offscreen driver gave no OpenGL 3.3 core context here; pixel tests need one"

TEST_F(LitTilingBlendTest, TilingRepeatsAndShiftsTheMainTexture) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = TopDown();
  // Two texels: red on the left half of u, blue on the right; repeating, unfiltered.
  const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  // The test keeps ownership and hands the material a bare pointer, so the texture must live
  // through the last RenderFrame.
  auto texture = std::make_unique<Texture>(2, 1, texels);
  // Linear filtering would mix the texels: u = 3/8 lies a quarter of the way from the red centre
  // at 1/4 to the blue one at 3/4.
  texture->filterMode = FilterMode::Point;
  // Tiled u runs past 1: with tiling 2, u = 5/8 becomes 1.25, which wraps to 0.25 and reads red,
  // where clamping would read blue.
  texture->wrapMode = TextureWrapMode::Repeat;
  Material* material = MakeMaterial(Color::White());
  material->SetMainTexture(texture.get());
  // The plane's u runs along x over [-2.5, 2.5]; sample at u = 1/8, 3/8, 5/8, 7/8.
  MakeShape("Plane", {0, 0, 0}, {0.5f, 1, 1}, material);
  const Vector3 at[] = {{-1.875f, 0, 0}, {-0.625f, 0, 0}, {0.625f, 0, 0}, {1.875f, 0, 0}};
  const Color red = LitTop(Color(1, 0, 0)), blue = LitTop(Color(0, 0, 1));

  struct Case {
    Vector4 tiling;
    Color expected[4];
  };
  const Case cases[] = {
      {{1, 1, 0, 0}, {red, red, blue, blue}},      // the default: once across
      {{2, 1, 0, 0}, {red, blue, red, blue}},      // twice across
      {{1, 1, 0.5f, 0}, {blue, blue, red, red}},   // shifted by half
  };
  for (const Case& c : cases) {
    material->SetVector("_Tiling", c.tiling);
    Image image = RenderFrame();
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(PixelAt(image, cam, at[i], c.expected[i])) << "tiling " << c.tiling.x << " offset " << c.tiling.z;
  }
  EXPECT_EQ(Material().GetVector("_Tiling"), Vector4(1, 1, 0, 0)) << "the lit shader's default";
}

TEST_F(LitTilingBlendTest, BlendCoefMovesTheLitColourTowardTheBlendColour) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = TopDown();
  const Color grey(0.6f, 0.6f, 0.6f);
  Material* material = MakeMaterial(grey);
  MakeShape("Plane", {0, 0, 0}, {1, 1, 1}, material);
  const Color lit = LitTop(grey);
  const Color green(0, 1, 0);
  auto mix = [](const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
  };

  // Has to run before the first SetFloat, as only an untouched material shows the default.
  EXPECT_TRUE(PixelAt(RenderFrame(), cam, {0, 0, 0}, lit)) << "coefficient 0 by default";
  material->SetFloat("_BlendCoef", 1.0f);
  EXPECT_TRUE(PixelAt(RenderFrame(), cam, {0, 0, 0}, Color::White())) << "toward white by default";
  material->SetColor("_BlendColor", green);
  struct Case {
    float coef;
    Color expected;
  };
  // The coefficient 2 expects plain green, so values above 1 are clamped and do not overshoot the
  // blend colour.
  const Case cases[] = {{0.0f, lit}, {0.5f, mix(lit, green, 0.5f)}, {1.0f, green}, {2.0f, green}};
  for (const Case& c : cases) {
    material->SetFloat("_BlendCoef", c.coef);
    EXPECT_TRUE(PixelAt(RenderFrame(), cam, {0, 0, 0}, c.expected)) << "coefficient " << c.coef;
  }
}

}  // namespace
}  // namespace render_test
