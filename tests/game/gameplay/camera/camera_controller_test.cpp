// The game camera: framing of small and large car parks, the start, menu and
// game views and their animation, the opening zoom, and bad scene data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/render/render.h"
#include "game/core/tween/tween.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/camera/render_pipeline_settings.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/level/level.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace camera_test {
namespace {

using namespace engine;

// The resolution SetUp sets, as floats: the bounds that projected lot corners are checked against.
constexpr float kScreenWidth = 540.0f;
constexpr float kScreenHeight = 960.0f;

// Works without a window. The framing depends on the screen's aspect ratio, so the expected
// positions below hold for 540 x 960 unless a case sets another resolution.
class CameraTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    RenderOptions render;
    render.mode = RenderMode::None;
    InstallRendering(engine(), render);
    Screen::SetResolution(540, 960);
    GameObject::Create("Tween")->AddComponent<Tween>()->Init(64, 64, 64, false);
    // Past the first level: no opening zoom unless a test asks for it.
    GameController::SetActualLevelId(1);
  }

  // The resolution is static state that outlives the engine of one test, and some cases switch it
  // to landscape, so it is put back here.
  void TearDown() override {
    GameplayTest::TearDown();
    Screen::ResetResolution();
  }

  /// A camera as the scene sets it up, through its first frame.
  CameraController* MakeCamera(float sceneFov = 45.0f, Vector3 euler = {60.0f, 0.0f, 0.0f}) {
    // Angles and field of view are set before the controller is added, and one frame is run,
    // because the controller takes its horizontal field of view from the scene's value and then
    // replaces that value with 45.
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetEulerAngles(euler);
    go->AddComponent<Camera>()->fieldOfView = sceneFov;
    auto* controller = go->AddComponent<CameraController>();
    Step();
    return controller;
  }

  // Splices the size into the JSON. The tests vary only the size; the swipe values stay fixed.
  const Level* MakeLevel(int columns, int rows) {
    return MakeAsset<Level>(R"({"type": "Level", "size": [)" + std::to_string(columns) + ", " + std::to_string(rows) +
                            R"(], "swipe": 1, "swipe2": 2, "swipe3": 3})");
  }

  /// Runs the 0.5 s view animation to its end (and a frame more).
  void FinishAnimation() { Step(4, 0.2f); }
};

// Compares plain numbers per axis with no wrap-around, so angles must be given as they read back:
// 345, not -15, and 0, not 360.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

float Degrees(float radians) { return radians * 180.0f / 3.14159265358979f; }

// --- Framing ------------------------------------------------------------------------------------

TEST_F(CameraTest, FramingPutsTheChosenWidthAcrossTheScreen) {
  // Checks camera positions against worked-out numbers. The distance is half the framed width
  // divided by tan(hfov / 2), and the camera backs off by that much against its view direction.
  enum class View { Menu, Game };
  struct Case {
    const char* name;
    int width, height;
    float sceneFov;
    int columns, rows;
    View view;
    // Follows from sceneFov and the aspect: 2 * atan(tan(45 / 2) * 540 / 960) = 26.2313 degrees.
    float hfovDegrees;
    Vector3 position;
  };
  // First row: the 6 x 8 diagonal is 10, plus 1 gives width 11, so the distance is 5.5 / 0.2330 =
  // 23.606 and the height 23.606 * sin 60 = 20.443. The game rows use diagonal + 1 throughout (6,
  // 11 and 22.213). The menu rows work out to 8 for 3 x 4 and 20 for 15 x 15, so there the two
  // views differ in width as well as in yaw.
  const Case cases[] = {
      {"6 x 8 menu, portrait", 540, 960, 45, 6, 8, View::Menu, 26.2313f, {2.55f, 20.443f, -7.803f}},
      {"6 x 8 game, portrait", 540, 960, 45, 6, 8, View::Game, 26.2313f, {5.605f, 20.443f, -7.401f}},
      {"3 x 4 menu: width 8", 540, 960, 45, 3, 4, View::Menu, 26.2313f, {1.05f, 14.868f, -6.584f}},
      {"3 x 4 game: width 6", 540, 960, 45, 3, 4, View::Game, 26.2313f, {2.716f, 11.151f, -4.219f}},
      {"15 x 15 menu", 540, 960, 45, 15, 15, View::Menu, 26.2313f, {7.05f, 37.169f, -13.960f}},
      {"15 x 15 game", 540, 960, 45, 15, 15, View::Game, 26.2313f, {13.219f, 41.282f, -15.522f}},
      {"landscape screen", 960, 540, 45, 6, 8, View::Menu, 72.734f, {2.55f, 6.468f, 0.266f}},
      {"scene fov 60 decides hfov", 540, 960, 60, 6, 8, View::Menu, 35.983f, {2.55f, 14.667f, -4.468f}},
  };
  for (const Case& c : cases) {
    // Must come before MakeCamera, since hfov is worked out from the aspect while the camera goes
    // through its first frame. Cameras of earlier rows stay in the scene, so the static calls have
    // to follow the newest one.
    Screen::SetResolution(c.width, c.height);
    CameraController* camera = MakeCamera(c.sceneFov);
    EXPECT_NEAR(Degrees(CameraController::hfov), c.hfovDegrees, 0.002f) << c.name;
    // The row with scene value 60 shows the split: 60 decides hfov, yet the camera itself ends up
    // at 45.
    EXPECT_FLOAT_EQ(camera->GetComponent<Camera>()->fieldOfView, 45.0f) << c.name << ": play field of view";
    const Level* level = MakeLevel(c.columns, c.rows);
    if (c.view == View::Menu) {
      CameraController::Init(level);
      ExpectNear(CameraController::Euler(), {60, 0, 0}, 1e-4f, c.name);
    } else {
      // Init places the menu view at once; the game view is animated from there and needs frames
      // to arrive.
      CameraController::Init(level);
      CameraController::ChangeAngleToGamePosition(level);
      FinishAnimation();
      ExpectNear(CameraController::Euler(), {60, 345, 0}, 1e-3f, c.name);
    }
    ExpectNear(CameraController::Position(), c.position, 2e-3f, c.name);
  }
}

// Checks the framing by projecting the lot's corners instead of comparing positions. One camera
// serves all sizes, so from the second size on, Init starts from the previous game view.
TEST_F(CameraTest, EveryCellOfSmallAndLargeLotsIsOnScreenAndTheLotFillsTheView) {
  MakeCamera();
  Camera* camera = CameraController::MainCamera();
  ASSERT_NE(camera, nullptr);
  const std::pair<int, int> sizes[] = {{3, 4}, {4, 6}, {6, 8}, {5, 10}, {8, 12}, {10, 10}, {6, 15}, {12, 15}, {15, 15}};
  for (auto [columns, rows] : sizes) {
    const Level* level = MakeLevel(columns, rows);
    for (bool game : {false, true}) {
      const std::string what = std::to_string(columns) + " x " + std::to_string(rows) + (game ? " game" : " menu");
      CameraController::Init(level);
      if (game) {
        CameraController::ChangeAngleToGamePosition(level);
        FinishAnimation();
      }
      // Start values are inverted so that the first projected corner replaces both; the check
      // below keeps x within 0..540.
      float left = kScreenWidth, right = 0.0f;
      // Inclusive bounds, because these are cell corners: 3 columns have 4 corner lines.
      for (int x = 0; x <= columns; ++x) {
        for (int z = 0; z <= rows; ++z) {
          const Vector3 p = camera->WorldToScreenPoint({static_cast<float>(x), 0.0f, static_cast<float>(z)});
          // Depth is checked first, as the screen coordinates of a point behind the camera mean
          // nothing.
          ASSERT_GT(p.z, 0.0f) << what << ": corner " << x << "," << z << " is behind the camera";
          ASSERT_TRUE(p.x >= 0.0f && p.x <= kScreenWidth && p.y >= 0.0f && p.y <= kScreenHeight)
              << what << ": corner " << x << "," << z << " at " << p.x << "," << p.y << " is off screen";
          left = std::min(left, p.x);
          right = std::max(right, p.x);
        }
      }
      // With a 540 pixel screen the lot must span more than 180 pixels, and its middle must lie
      // between 180 and 360.
      EXPECT_GT(right - left, kScreenWidth / 3.0f) << what << ": the lot is lost in the middle of the screen";
      const float middle = (left + right) / 2.0f;
      EXPECT_TRUE(middle > kScreenWidth / 3.0f && middle < kScreenWidth * 2.0f / 3.0f)
          << what << ": the lot is pushed to one side (" << middle << ")";
    }
  }
}

// --- Views ----------------------------------------------------------------------------------------

TEST_F(CameraTest, GameViewAnimatesWithSineInOutAndTurnsBackTheShortWay) {
  MakeCamera();
  const Level* level = MakeLevel(3, 4);
  CameraController::Init(level);
  const Vector3 menu = CameraController::Position();
  // Same numbers as the "3 x 4 game" row of the framing test; the two must change together.
  const Vector3 gameTarget{2.716f, 11.151f, -4.219f};

  CameraController::ChangeAngleToGamePosition(level);
  // 0.25 s is half of the 0.5 s animation, where the sine ease is exactly 0.5, so position and yaw
  // are both at their midpoints: 0 to -15 gives -7.5, read back as 352.5.
  Step(1, 0.25f);
  ExpectNear(CameraController::Position(), (menu + gameTarget) * 0.5f, 2e-3f, "halfway, SineInOut(0.5) = 0.5");
  EXPECT_NEAR(CameraController::Euler().y, 352.5f, 1e-3f) << "halfway through the -15 degree turn";
  Step(2, 0.25f);
  ExpectNear(CameraController::Position(), gameTarget, 2e-3f, "game view");
  ExpectNear(CameraController::Euler(), {60, 345, 0}, 1e-3f, "game view angles read back");

  // Cleared so that the entry looked for can only come from the next call.
  log().Clear();
  CameraController::ChangeAngleToMenuPosition(level);
  EXPECT_TRUE(log().Has("ChangeAngleToMenuPosition"));
  Step(1, 0.25f);
  // Interpolating from 345 straight down to 0 would give 172.5 here; counting 345 as -15 gives
  // -7.5.
  EXPECT_NEAR(CameraController::Euler().y, 352.5f, 1e-3f) << "345 turns 15 degrees right to 0, not 345 back";
  Step(2, 0.25f);
  ExpectNear(CameraController::Position(), menu, 2e-3f, "menu view");
  ExpectNear(CameraController::Euler(), {60, 0, 0}, 1e-3f, "menu view angles");
}

// The pitch and roll come from the camera's current angles, not from constants. A scene pitch of
// 50 therefore lasts through the menu and game views, until the start view overwrites it with 60
// and roll 0.
TEST_F(CameraTest, ViewsKeepThePitchAndRollTheyStartWithAndTheStartViewResetsThem) {
  MakeCamera(45.0f, {50.0f, 0.0f, 5.0f});
  const Level* level = MakeLevel(6, 8);

  CameraController::Init(level);
  ExpectNear(CameraController::Euler(), {50, 0, 5}, 1e-3f, "menu view at once");
  // Roll turns the camera about its own view axis, so it leaves this direction, and with it the
  // framed position, unchanged.
  const Vector3 forward = Quaternion::Euler(50.0f, 0.0f, 5.0f) * Vector3::Forward();
  ExpectNear(CameraController::Position(), CameraController::GetCameraPosition({3, 0, 4}, 11.0f, forward), 1e-4f,
             "framed along the scene's own pitch");

  CameraController::ChangeAngleToGamePosition(level);
  FinishAnimation();
  ExpectNear(CameraController::Euler(), {50, 345, 5}, 1e-3f, "game view");

  // A fixed position that takes no level. No frame is run before the checks, so it has to apply
  // immediately.
  CameraController::ChangeToStartPosition();
  ExpectNear(CameraController::Position(), {9.95f, 56.09f, -18.7f}, 1e-4f, "start view, at once");
  ExpectNear(CameraController::Euler(), {60, 0, 0}, 1e-4f, "start view angles");

  CameraController::ChangeAngleToGamePosition(level);
  FinishAnimation();
  ExpectNear(CameraController::Euler(), {60, 345, 0}, 1e-3f, "the next view reads the start view's pitch and roll");
  ExpectNear(CameraController::Position(), {5.605f, 20.443f, -7.401f}, 2e-3f, "6 x 8 game view at pitch 60");
}

// A start yaw above 180 has 360 taken off before interpolating; the final yaw and the other axes
// are used as given. For 181 to -15 the path runs from -179, so halfway is -97, read back as 263.
// For exactly 180 it is (180 - 15) / 2 = 82.5.
TEST_F(CameraTest, DoRotateUnwrapsOnlyTheStartYaw) {
  struct Case {
    const char* name;
    Vector3 start, final;
    Vector3 halfway;  ///< as read back, in [0, 360)
  };
  const Case cases[] = {
      {"yaw 181 counts as -179", {60, 181, 0}, {60, -15, 0}, {60, 263, 0}},
      {"yaw 180 exactly is not unwrapped", {60, 180, 0}, {60, -15, 0}, {60, 82.5f, 0}},
      {"yaw 345 to 0 goes right", {60, 345, 0}, {60, 0, 0}, {60, 352.5f, 0}},
      {"pitch is never unwrapped", {300, 0, 0}, {60, 0, 0}, {180, 0, 0}},
  };
  CameraController* camera = MakeCamera();
  for (const Case& c : cases) {
    CameraController::SetEuler(c.start);
    camera->StartCoroutine(camera->DoRotate(c.final, 1.0f, Ease::Type::Linear));
    // Two steps of 0.25 s reach the middle of the 1 s linear turn; the two after the check reach
    // its end.
    Step(1, 0.25f);
    Step(1, 0.25f);
    ExpectNear(CameraController::Euler(), c.halfway, 1e-3f, c.name);
    Step(2, 0.25f);
    Vector3 wrapped = c.final;
    // A final yaw of -15 reads back as 345.
    if (wrapped.y < 0.0f) wrapped.y += 360.0f;
    ExpectNear(CameraController::Euler(), wrapped, 1e-3f, std::string(c.name) + ": final angles");
  }
}

TEST_F(CameraTest, MoveReframesAlongTheCurrentDirectionWithoutTurning) {
  MakeCamera();
  const Level* level = MakeLevel(6, 8);
  CameraController::Init(level);
  CameraController::Move(level);
  FinishAnimation();
  ExpectNear(CameraController::Euler(), {60, 0, 0}, 1e-4f, "no turn");
  // Yaw 0 here, where the game view would use -15: Move keeps the direction the camera already
  // has.
  const Vector3 forward = Quaternion::Euler(60.0f, 0.0f, 0.0f) * Vector3::Forward();
  ExpectNear(CameraController::Position(), CameraController::GetCameraPosition({3, 0, 4}, 11.0f, forward), 1e-3f,
             "the game view's width (10 + 1) straight on");
}

// --- Opening zoom -----------------------------------------------------------------------------------

TEST_F(CameraTest, OpeningZoomRunsOnlyAtTheFirstLevelWhileTheCameraIsActive) {
  struct Case {
    const char* name;
    int actualLevel;
    bool deactivateAfterFirstFrame;
    bool zooms;
  };
  const Case cases[] = {
      {"first level", 0, false, true},
      {"a later level", 3, false, false},
      {"camera hidden by the map before the next frame", 0, true, false},
  };
  for (const Case& c : cases) {
    // Set before the camera is made, because the controller looks at the level id when it starts
    // up; this replaces the id 1 from SetUp.
    GameController::SetActualLevelId(c.actualLevel);
    CameraController* controller = MakeCamera();
    Camera* camera = controller->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f) << c.name;
    // Hides the camera after its first frame, before the zoom has changed the field of view.
    if (c.deactivateAfterFirstFrame) controller->gameObject()->SetActive(false);
    float peak = camera->fieldOfView;
    // Runs 3 s and keeps the largest value, since the overshoot is gone again by the end.
    for (int i = 0; i < 12; ++i) {
      Step(1, 0.25f);
      peak = std::max(peak, camera->fieldOfView);
    }
    // Switching the camera back on and running another second shows that a zoom cut off by hiding
    // does not resume: that case must still read 45.
    controller->gameObject()->SetActive(true);
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.zooms ? 50.0f : 45.0f) << c.name;
    if (c.zooms) {
      EXPECT_NEAR(peak, 51.875f, 1e-3f) << c.name << ": BackOut overshoots at the halfway mark";
    }
    // Retires this case's camera so that it takes no part in the next one.
    controller->gameObject()->SetActive(false);
  }
}

// Runs the animation directly. SetUp's level id of 1 keeps the controller from starting an opening
// zoom of its own on the same field of view.
TEST_F(CameraTest, FovAnimationFollowsBackOutThenRunsItsActionOnce) {
  CameraController* controller = MakeCamera();
  Camera* camera = controller->GetComponent<Camera>();
  int actions = 0;
  controller->StartCoroutine(controller->FovAnimation(Tween::TweenCallback([&actions] { ++actions; })));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f) << "the first resume changes nothing";
  // seen[i] is the value after (i + 1) * 0.25 s, so seen[2] is at 0.75 s, half of the 1.5 s run,
  // and seen[5] at its end. seen[6] is one frame later and shows that the value holds and the
  // action is not repeated.
  std::vector<float> seen;
  for (int i = 0; i < 7; ++i) {
    Step(1, 0.25f);
    seen.push_back(camera->fieldOfView);
  }
  EXPECT_NEAR(seen[2], 45.0f + Ease::Interpolate(0.5f, Ease::Type::BackOut) * 5.0f, 1e-4f) << "clock 0.75 s";
  // Pins the curve to a number as well: BackOut gives 1.375 at one half, and 45 + 5 * 1.375 =
  // 51.875. The check above would still pass if the ease itself changed.
  EXPECT_NEAR(seen[2], 51.875f, 1e-3f);
  EXPECT_FLOAT_EQ(seen[5], 50.0f) << "exactly 50 when the clock reaches 1.5 s";
  EXPECT_FLOAT_EQ(seen[6], 50.0f);
  EXPECT_EQ(actions, 1);
}

// --- Bad scene data and misuse ------------------------------------------------------------------------

TEST_F(CameraTest, APitchThatDoesNotLookDownFallsBackTo60) {
  MakeCamera(45.0f, {0.0f, 0.0f, 0.0f});
  log().Clear();
  CameraController::Init(MakeLevel(6, 8));
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "does not look down"), 1);
  ExpectNear(CameraController::Euler(), {60, 0, 0}, 1e-4f, "fallback pitch");
  ExpectNear(CameraController::Position(), {2.55f, 20.443f, -7.803f}, 2e-3f, "framed as at pitch 60");
}

// Calls the position helper directly with a level direction, bypassing the pitch fallback in Init.
// The result only has to be finite and above the ground.
TEST_F(CameraTest, AViewDirectionThatDoesNotLookDownGivesAFinitePositionAndAnError) {
  MakeCamera();
  log().Clear();
  const Vector3 p = CameraController::GetCameraPosition({3, 0, 4}, 11.0f, Vector3::Forward());
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "does not look down"), 1);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_GT(p.y, 0.0f);
}

// Without a Camera there is no scene field of view to read, so 45 is assumed. Framing still moves
// the object, which shows that it works on the controller's transform and not on the Camera.
TEST_F(CameraTest, ACameraObjectWithoutACameraStillFramesWithAnError) {
  GameObject* go = GameObject::Create("Main Camera");
  go->transform().SetEulerAngles({60, 0, 0});
  go->AddComponent<CameraController>();
  Step();
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "has no Camera"), 1);
  EXPECT_EQ(CameraController::MainCamera(), nullptr);
  CameraController::Init(MakeLevel(6, 8));
  ExpectNear(CameraController::Position(), {2.55f, 20.443f, -7.803f}, 2e-3f, "a 45-degree camera on the 9:16 screen");
}

TEST_F(CameraTest, DoShadowDistanceEasesTheSettingsValue) {
  CameraController* controller = MakeCamera();
  auto* settings = MakeAsset<RenderPipelineSettings>(R"({"type": "RenderPipelineSettings", "shadowDistance": 50})");
  ASSERT_NE(settings, nullptr);
  controller->pipelineSettings = settings;
  EXPECT_EQ(CameraController::PipelineSettings(), settings);
  // Linear from 50 to 10 over 1 s: after two steps of 0.25 s the value is 50 - 40 * 0.5 = 30. The
  // value is written into the settings asset itself.
  controller->StartCoroutine(controller->DoShadowDistance(10.0f, 1.0f, Ease::Type::Linear));
  Step(1, 0.25f);
  Step(1, 0.25f);
  EXPECT_NEAR(settings->shadowDistance, 30.0f, 1e-4f);
  // Runs to 1.25 s, past the end, where the value must be exactly 10.
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(settings->shadowDistance, 10.0f);

  controller->pipelineSettings = nullptr;
  log().Clear();
  controller->StartCoroutine(controller->DoShadowDistance(10.0f, 1.0f, Ease::Type::Linear));
  // No frame is run before this check: StartCoroutine runs the coroutine's first part itself, so
  // the warning is already logged.
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "without render pipeline settings"), 1);
}

}  // namespace
}  // namespace camera_test
