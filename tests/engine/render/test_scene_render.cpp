// Headless renders of known scenes: the colours at chosen pixels of the frame.
// The lit shader's formula is colour * (ambient + (1 - ambient) * light * max(n . -l, 0))
// plus "_Albedo", so the expected colours below follow from the scene's values.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// An expected 0.5 is 127.5 in 0..255 steps, which no byte can hold, so an exact comparison would
// fail on rounding alone.
constexpr int kTolerance = 3;  // in 0..255 steps

// GTEST_SKIP() returns from the function it stands in, so this has to be a macro expanded in the
// test body; a helper function would return to the test, which would then carry on without a
// context.
#define SKIP_WITHOUT_GRAPHICS()                                                                         \
  if (!RequireGraphics())                                                                               \
  GTEST_SKIP() << "SDL's offscreen driver gave no OpenGL 3.3 core context here; pixel tests need one"

using SceneRenderTest = RenderTest;

::testing::AssertionResult PixelIs(const Image& image, const Vector3& screen, const Color& expected) {
  // The casts cut off the fraction, so a projected x of 270.9 reads column 270, the pixel that
  // contains the point. The z that WorldToScreenPoint returns plays no part.
  Color a = image.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  if (ColorDistance(a, expected) <= kTolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << screen.x << ", " << screen.y << ") is " << a.r << " " << a.g
                                       << " " << a.b << ", expected " << expected.r << " " << expected.g << " "
                                       << expected.b;
}

// Being a macro, this reports a failure at the caller's line, and because it ends in EXPECT_TRUE a
// test can append its own text with <<.
#define EXPECT_PIXEL(image, screen, expected) EXPECT_TRUE(PixelIs(image, screen, expected))

// Both boxes are 1 unit high with their centres at y = 0.5, so they stand on the plane and their
// top faces are at y = 1, the height used for the projected points. The two bare points check that
// the plane shows between them.
TEST_F(SceneRenderTest, LitBoxesOnAPlaneHaveTheirColours) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = TopDown();
  const Color grey(0.8f, 0.8f, 0.8f), red(0.9f, 0.2f, 0.2f), blue(0.2f, 0.4f, 0.9f);
  MakeShape("Plane", {0, 0, 0}, {1, 1, 1}, MakeMaterial(grey));
  MakeShape("Box", {-1.5f, 0.5f, 2}, {1, 1, 1}, MakeMaterial(red));
  MakeShape("Box", {1.5f, 0.5f, -2}, {1, 1, 1}, MakeMaterial(blue));
  Image image = RenderFrame();
  // The size is asserted, not just expected, because the later pixel reads make sense only if the
  // image matches the screen the camera projected onto.
  ASSERT_EQ(image.width(), 540);
  ASSERT_EQ(image.height(), 960);
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({-1.5f, 1, 2}), LitTop(red));
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({1.5f, 1, -2}), LitTop(blue));
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({0, 0, 0}), LitTop(grey));
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({-1.5f, 0, -2}), LitTop(grey));
  // The box's edge lands where the camera maths says: just inside red, just outside grey.
  Vector3 edge = cam->WorldToScreenPoint({-1.0f, 1, 2});
  // The red box is centred at x = -1.5 and 1 unit wide, so its right edge is at -1.5 + 0.5 = -1.0.
  // Checking 3 pixels to either side pins the edge down without depending on how the pixel on the
  // border itself is rounded.
  EXPECT_PIXEL(image, edge + Vector3(-3, 0, 0), LitTop(red));
  EXPECT_PIXEL(image, edge + Vector3(3, 0, 0), LitTop(grey));
}

TEST_F(SceneRenderTest, SidesTurnedFromTheLightGetAmbientOnly) {
  SKIP_WITHOUT_GRAPHICS();
  RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f));
  // Looking along +z at the box's -z face, lit from straight above: n . -l = 0.
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->backgroundColor = Color::Black();
  GameObject* light = GameObject::Create("Sun");
  // A light shines along its forward axis, +z when unrotated; a pitch of 90 degrees turns that to
  // straight down, at right angles to the normal of the face the camera sees.
  light->transform().SetEulerAngles({90, 0, 0});
  light->AddComponent<Light>();
  MakeShape("Box", {0, 0, 0}, {2, 2, 2}, MakeMaterial(Color(0.8f, 0.6f, 0.4f)));
  Image image = RenderFrame();
  // With the light term at 0 the formula leaves colour * ambient: 0.8 * 0.5 = 0.4, 0.6 * 0.5 = 0.3
  // and 0.4 * 0.5 = 0.2. Pixel (270, 480) is the middle of the 540 x 960 frame, where the camera's
  // axis meets the box.
  EXPECT_PIXEL(image, Vector3(270, 480, 0), Color(0.4f, 0.3f, 0.2f));
  EXPECT_PIXEL(image, Vector3(5, 5, 0), Color::Black());
}

// Compares two separate paths through the same camera: the matrices used for drawing and the maths
// behind WorldToScreenPoint. The five points are spread out and differ in colour, so a swapped
// axis, a wrong aspect ratio or a mirrored image would put some colour in the wrong place. Unlit
// materials keep lighting out of the result.
TEST_F(SceneRenderTest, PerspectiveCameraDrawsWhereWorldToScreenSays) {
  SKIP_WITHOUT_GRAPHICS();
  // The game's view: pitched 60 degrees down, 45 degree field of view, turned 15 degrees.
  Camera* cam = MakeCamera({5.6f, 20.4f, -7.4f}, {60, -15, 0});
  cam->fieldOfView = 45;
  cam->backgroundColor = Color(0.1f, 0.1f, 0.1f);
  const Vector3 points[] = {{0, 0, 0}, {6, 0, 8}, {3, 0, 4}, {0, 0, 8}, {6, 0, 0}};
  const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color::Yellow(), Color(1, 0, 1)};
  // Raising each 0.5 unit cube by 0.25 rests it on y = 0 and puts its top face at y = 0.5, the
  // height that is projected in the second loop.
  for (int i = 0; i < 5; ++i)
    MakeShape("Box", points[i] + Vector3(0, 0.25f, 0), {0.5f, 0.5f, 0.5f}, MakeMaterial(colors[i], "Unlit"));
  Image image = RenderFrame();
  for (int i = 0; i < 5; ++i) {
    Vector3 s = cam->WorldToScreenPoint(points[i] + Vector3(0, 0.5f, 0));
    // A point outside the frame has no pixel to compare, so the test stops here and prints the
    // index of the point that left the view.
    ASSERT_TRUE(s.x > 0 && s.x < 540 && s.y > 0 && s.y < 960) << i;
    EXPECT_PIXEL(image, s, colors[i]);
    // The points lie 22 to 25 units deep, where a unit covers roughly 50 pixels. A box is
    // therefore about 25 pixels wide, and 40 pixels to the right of its middle is background
    // again. This catches boxes drawn too large, which the check at the centre would miss.
    EXPECT_PIXEL(image, s + Vector3(40, 0, 0), Color(0.1f, 0.1f, 0.1f));
  }
}

// Five boxes share one white material. Four get their own property block and the fifth gets none,
// so the frame shows both that a block's values stay with its renderer and that they do not leak
// into the material.
TEST_F(SceneRenderTest, PropertyBlocksRecolourOneRendererEach) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = TopDown();
  Material* body = MakeMaterial(Color::White());
  const int swap = Shader::PropertyToID("_SwappableColor");
  const int grey = Shader::PropertyToID("_GrayscaleIntensity");
  const int flash = Shader::PropertyToID("_Albedo");
  const Color paint(0.8f, 0.3f, 0.1f);
  struct Car {
    Vector3 at;
    float greying;
    Color albedo;
  };
  // In order: painted only, fully grey, half grey, and painted with an added flash colour. Each
  // case changes one value from the first, so a wrong pixel points to one property.
  const Car cars[] = {{{-1.5f, 0.5f, 3}, 0, {0, 0, 0, 0}},
                      {{1.5f, 0.5f, 3}, 1, {0, 0, 0, 0}},
                      {{-1.5f, 0.5f, -3}, 0.5f, {0, 0, 0, 0}},
                      {{1.5f, 0.5f, -3}, 0, {0.2f, 0.2f, 0.2f, 0.2f}}};
  // One block is refilled for every car. This works only if SetPropertyBlock keeps the values as
  // they are at the call; if the renderers shared this object, all four would show the last car's
  // values and the first check would fail.
  MaterialPropertyBlock block;
  for (const Car& c : cars) {
    block.SetColor(swap, paint);
    block.SetFloat(grey, c.greying);
    block.SetColor(flash, c.albedo);
    MakeShape("Box", c.at, {1, 1, 1}, body)->GetComponent<Renderer>()->SetPropertyBlock(block);
  }
  // This box uses the same material without a block, and is checked for plain white at the end of
  // the test.
  Renderer* plain = MakeShape("Box", {0, 0.5f, 0}, {1, 1, 1}, body)->GetComponent<Renderer>();
  (void)plain;
  Image image = RenderFrame();
  // The grey is a weighted sum of the channels: 0.299 * 0.8 + 0.587 * 0.3 + 0.114 * 0.1 = 0.427.
  // At half intensity the expected paint lies midway, so red becomes (0.8 + 0.427) / 2 = 0.613.
  const float lum = 0.299f * paint.r + 0.587f * paint.g + 0.114f * paint.b;
  const Color greyPaint(lum, lum, lum);
  auto top = [&](const Vector3& p) { return cam->WorldToScreenPoint(p + Vector3(0, 0.5f, 0)); };
  EXPECT_PIXEL(image, top(cars[0].at), LitTop(paint));
  EXPECT_PIXEL(image, top(cars[1].at), LitTop(greyPaint));
  EXPECT_PIXEL(image, top(cars[2].at), LitTop(Color::Lerp(paint, greyPaint, 0.5f)));
  Color flashed = LitTop(paint) + Color(0.2f, 0.2f, 0.2f, 0);
  // A stored channel ends at 1, so the expected value must end there too. Red is the one at risk,
  // as the paint already has 0.8 of it before the flash adds 0.2.
  flashed.r = std::min(flashed.r, 1.0f);
  EXPECT_PIXEL(image, top(cars[3].at), flashed);
  EXPECT_PIXEL(image, top({0, 0.5f, 0}), LitTop(Color::White())) << "the shared material is untouched";
}

// Three cameras share one frame. Each draws over what lower depths left behind, within its own
// viewport, so the colour at a pixel tells which camera drew there last.
TEST_F(SceneRenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* back = MakeCamera({0, 0, -10}, {0, 0, 0});
  back->backgroundColor = Color::Red();
  back->depth = 0;
  Camera* leftHalf = MakeCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
  leftHalf->backgroundColor = Color::Green();
  // The viewport is given in fractions of the screen: half of 540 pixels is 270, so x = 100 lies
  // inside it and x = 440 outside.
  leftHalf->rect = Rect(0, 0, 0.5f, 1);
  leftHalf->depth = 1;
  // This camera and the box both stand at x = 100, far out of view of the two cameras at x = 0.
  // Blue at the centre can therefore come from this camera alone.
  Camera* topOverlay = MakeCamera({100, 0, -10}, {0, 0, 0}, "Untagged");
  // Clearing depth but not colour keeps the red and green already drawn; a colour clear here would
  // wipe the whole frame before the corner pixels are read.
  topOverlay->clearFlags = CameraClearFlags::Depth;  // draws its scene over the others
  topOverlay->depth = 2;
  MakeShape("Box", {100, 0, 0}, {2, 2, 2}, MakeMaterial(Color::Blue(), "Unlit"));
  Image image = RenderFrame();
  EXPECT_PIXEL(image, Vector3(100, 100, 0), Color::Green());
  EXPECT_PIXEL(image, Vector3(440, 100, 0), Color::Red());
  EXPECT_PIXEL(image, Vector3(270, 480, 0), Color::Blue()) << "the depth-2 camera's box is on top";

  // Drawn first now, the half-screen camera is covered by the full-screen one.
  leftHalf->depth = -1;
  // The depths are now -1, 0 and 2, so the red camera's full-screen clear comes after the green
  // one and covers it.
  image = RenderFrame();
  EXPECT_PIXEL(image, Vector3(100, 100, 0), Color::Red());
}

TEST_F(SceneRenderTest, CullingMaskLeavesLayersOut) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = TopDown();
  GameObject* hidden = MakeShape("Box", {0, 0.5f, 0}, {2, 1, 2}, MakeMaterial(Color::Red(), "Unlit"));
  hidden->SetLayer(13);
  // 1 << 13 is the bit of layer 13, and inverting it gives a mask with every other layer switched
  // on. The later -1 has all bits set, which brings the layer back.
  cam->cullingMask = ~(1 << 13);
  Image image = RenderFrame();
  EXPECT_PIXEL(image, Vector3(270, 480, 0), Color::Black());
  // The mask affects visibility as well as drawing: the box is in the middle of the view, yet no
  // camera draws its layer.
  EXPECT_FALSE(hidden->GetComponent<Renderer>()->isVisible());
  cam->cullingMask = -1;
  image = RenderFrame();
  EXPECT_PIXEL(image, Vector3(270, 480, 0), Color::Red());
}

TEST_F(SceneRenderTest, MirroredObjectsStillShowTheirOutside) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = TopDown();
  const Color c(0.3f, 0.6f, 0.9f);
  // A scale of -1 on one axis reverses the winding of the triangles on screen. Unless the renderer
  // allows for that, back-face culling drops the top face and keeps the inner ones. The lit colour
  // also needs the normal to point up still.
  MakeShape("Box", {-1, 0.5f, 0}, {-1, 1, 1}, MakeMaterial(c));
  Image image = RenderFrame();
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({-1, 1, 0}), LitTop(c));
}

TEST_F(SceneRenderTest, WorldBendingDropsFarGeometry) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = MakeCamera({0, 3, -10}, {10, 0, 0});
  cam->backgroundColor = Color::Black();
  MakeShape("Box", {0, 1, 20}, {2, 2, 2}, MakeMaterial(Color::Green(), "Unlit"));
  // The point is projected once, without the bend, and reused for all three frames. It marks where
  // the box stands when nothing is bent.
  Vector3 s = cam->WorldToScreenPoint({0, 1, 20});
  Image flat = RenderFrame();
  EXPECT_PIXEL(flat, s, Color::Green());
  Shader::EnableKeyword("ENABLE_BENDING");
  // The drop grows with the square of the distance: from z = -10 to z = 20 is 30 units, and 0.015
  // * 30 * 30 = 13.5. The box is 2 units high, so it leaves its old pixel completely.
  Shader::SetGlobalFloat("_BendingAmount", 0.015f);  // 30 units away: 13.5 units down
  Image bent = RenderFrame();
  EXPECT_PIXEL(bent, s, Color::Black());
  // The keyword alone must switch the effect off: _BendingAmount still holds 0.015 when the last
  // frame is drawn.
  Shader::DisableKeyword("ENABLE_BENDING");
  EXPECT_PIXEL(RenderFrame(), s, Color::Green());
}

TEST_F(SceneRenderTest, SpritesFromPngFiles) {
  SKIP_WITHOUT_GRAPHICS();
  testing_support::TempDir dir;
  // The asset root has to point at the temporary folder before Load, which is given a path
  // relative to it and without the .png extension.
  AssetDatabase::SetRoot(dir.path());
  Image png(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) png.SetPixel(x, y, y < 2 ? Color(1, 0, 1) : Color(0, 1, 1));  // bottom magenta
  ASSERT_TRUE(png.WritePng(dir.path() / "sprites/badge.png", true));
  auto* sprite = AssetDatabase::Load<Sprite>("sprites/badge");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 4));
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam->backgroundColor = Color::Black();
  GameObject* go = GameObject::Create("Badge");
  go->transform().SetLocalScale({100, 100, 1});  // 4 px at 100 px per unit: 4 units
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  Image image = RenderFrame();
  // 4 pixels at 100 per unit are 0.04 units, scaled by 100 to 4, so the sprite spans y from -2 to
  // 2. The points at -1 and 1 are the middles of its two halves, away from the seam where
  // filtering could mix the colours.
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({0, -1, 0}), Color(1, 0, 1));
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({0, 1, 0}), Color(0, 1, 1));
  sr->color = Color(1, 1, 1, 0.5f);
  sr->flipY = true;
  image = RenderFrame();
  // flipY brings the cyan rows to the bottom, and an alpha of 0.5 over black gives 0.5 * 1 + 0.5 *
  // 0 = 0.5 in green and blue.
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({0, -1, 0}), Color(0, 0.5f, 0.5f)) << "flipped and half transparent";
  EXPECT_TRUE(sr->isVisible());
}

TEST_F(SceneRenderTest, ParticlesShowAroundTheEmitter) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam->backgroundColor = Color::Black();
  auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  // With no speed and a shape of radius 0 the particle stays exactly at the emitter, however long
  // the frame's time step is. The equal start and end colours likewise make its age irrelevant.
  ps->startSpeed = 0;
  ps->startSize = 1;
  ps->shapeRadius = 0;
  ps->startColor = Color::Yellow();
  ps->endColor = Color::Yellow();
  ps->Emit(1);
  Image image = RenderFrame();
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({0, 0, 0}), Color::Yellow());
  EXPECT_PIXEL(image, cam->WorldToScreenPoint({0.8f, 0.8f, 0}), Color::Black()) << "round, not square";
  EXPECT_TRUE(ps->isVisible());
}

TEST_F(SceneRenderTest, ScreenshotIsWrittenAfterTheFrame) {
  SKIP_WITHOUT_GRAPHICS();
  TopDown();
  MakeShape("Box", {0, 0.5f, 0}, {2, 1, 2}, MakeMaterial(Color(0.2f, 0.9f, 0.4f), "Unlit"));
  // The file is looked for after Step(), since the shot is taken from a finished frame. The test
  // does not create the "shots" folder itself, so saving has to do that.
  ScreenCapture::CaptureScreenshot("shots/frame.png");
  Step();
  const auto file = dataDir() / "shots/frame.png";
  ASSERT_TRUE(std::filesystem::exists(file)) << "relative paths land in the data folder";
  Image read;
  ASSERT_TRUE(Image::LoadFile(file, read));
  EXPECT_EQ(read.width(), 540);
  EXPECT_EQ(read.height(), 960);
  EXPECT_PIXEL(read, Vector3(270, 480, 0), Color(0.2f, 0.9f, 0.4f));
  EXPECT_PIXEL(read, Vector3(10, 10, 0), Color::Black()) << "rows are not flipped";
  EXPECT_EQ(log().CountContaining(LogLevel::Info, "frame.png"), 1);
}

TEST_F(SceneRenderTest, ScreenshotFailuresAreLoggedNotFatal) {
  SKIP_WITHOUT_GRAPHICS();
  TopDown();
  const auto blocker = dataDir() / "taken";
  // A plain file named "taken" makes it impossible to create a folder of that name, which forces a
  // write error without relying on permissions. The temporary stream closes at the end of this
  // statement, so the file is on disk before the capture is asked for.
  std::ofstream(blocker) << "a file where a folder should be";
  ScreenCapture::CaptureScreenshot((blocker / "shot.png").string());
  ScreenCapture::CaptureScreenshot("");
  Step();
  EXPECT_GE(log().CountContaining(LogLevel::Error, "shot.png"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "needs a file name"), 1);
  // Failed requests are dropped as well as logged; if they stayed pending they would fail again in
  // every later frame.
  EXPECT_FALSE(ScreenCapture::HasPending());
}

// Each frame shows the values of that frame, read back right after it.
TEST_F(SceneRenderTest, EveryFrameShowsItsOwnValues) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam->backgroundColor = Color::Red();
  Image a = RenderFrame();
  cam->backgroundColor = Color::Green();
  Material* m = MakeMaterial(Color::Blue(), "Unlit");
  MakeShape("Box", {0, 0, 0}, {2, 2, 2}, m);
  Image b = RenderFrame();
  cam->backgroundColor = Color::Blue();
  m->SetColor(Color::Red());
  Image c = RenderFrame();
  m->SetColor(Color::Green());
  Image d = RenderFrame();
  // The images are compared only after all four frames are drawn. An image sharing memory with the
  // screen would show the last frame here, and a read-back one frame late would give c a green
  // corner instead of blue.
  EXPECT_PIXEL(a, Vector3(10, 10, 0), Color::Red());
  EXPECT_PIXEL(b, Vector3(10, 10, 0), Color::Green());
  EXPECT_PIXEL(c, Vector3(10, 10, 0), Color::Blue());
  EXPECT_PIXEL(b, Vector3(270, 480, 0), Color::Blue());
  EXPECT_PIXEL(c, Vector3(270, 480, 0), Color::Red());
  EXPECT_PIXEL(d, Vector3(270, 480, 0), Color::Green());
}

TEST_F(SceneRenderTest, CameraRendersIntoItsTargetTexture) {
  SKIP_WITHOUT_GRAPHICS();
  Camera* cam = TopDown();
  MakeShape("Box", {0, 0.5f, 0}, {2, 1, 2}, MakeMaterial(Color::Red(), "Unlit"));
  Step();
  // A high-resolution shot: a larger target of another shape, drawn on demand.
  RenderTexture target(300, 200);
  // The camera holds a plain pointer to a local object, so it must be set back to nullptr before
  // the test ends, and before the next RenderFrame() if that is to draw to the screen.
  cam->targetTexture = &target;
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 300, 200)) << "the viewport follows the target";
  // Render() draws this one camera at once, outside the frame loop, so the target can be read
  // without another Step().
  ASSERT_TRUE(cam->Render());
  Image shot;
  ASSERT_TRUE(target.ReadPixels(shot));
  EXPECT_EQ(shot.width(), 300);
  // (150, 100) is the centre of the 300 x 200 target. Aspect and centre both differ from the
  // screen's, so a viewport left at 540 x 960 would miss the box here.
  EXPECT_PIXEL(shot, Vector3(150, 100, 0), Color::Red());
  EXPECT_PIXEL(shot, Vector3(5, 100, 0), Color::Black());
  cam->targetTexture = nullptr;
  EXPECT_PIXEL(RenderFrame(), Vector3(270, 480, 0), Color::Red()) << "the screen is drawn as before";
}

TEST_F(SceneRenderTest, ScreenSizeFollowsTheInstall) {
  // Half of 540 x 960 each way, so a size fixed anywhere between Screen and the read-back would
  // fail.
  Install(RenderMode::Offscreen, 270, 480);
  SKIP_WITHOUT_GRAPHICS();
  EXPECT_EQ(Screen::width(), 270);
  EXPECT_EQ(Screen::height(), 480);
  TopDown();
  Image image = RenderFrame();
  EXPECT_EQ(image.width(), 270);
  EXPECT_EQ(image.height(), 480);
}

}  // namespace
}  // namespace render_test
