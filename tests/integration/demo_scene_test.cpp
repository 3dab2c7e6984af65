// The demo scene end to end, headless: it loads with every module installed,
// renders, and its box follows a scripted drag.
#include <gtest/gtest.h>

#include "engine/animator/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Installs the engine modules on an offscreen renderer, loads the demo scene, then turns world
// positions into screen points for a scripted pointer and compares where the box ends up. The
// second drag relies on the first having left the box at its target.
class DemoSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RenderOptions render;
    render.mode = RenderMode::Offscreen;
    InstallRendering(engine(), render);
    InstallPhysics(engine());
    InstallInput(engine());
    InstallUI(engine());
    InstallAnimator(engine());
    InstallAudio(engine());
    InstallLocalisation(engine());
    // The scene loads last, once every module is installed; a failed load here is fatal, so the
    // test body is skipped.
    ASSERT_TRUE(SceneManager::LoadSceneNow("demo"));
  }
};

TEST_F(DemoSceneTest, LoadsWithoutErrorsAndTheBoxFollowsADrag) {
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
  Step(2);
  GameObject* box = GameObject::Find("DragMe");
  ASSERT_NE(box, nullptr);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  Vector3 start = box->transform().position();
  Vector3 from = camera->WorldToScreenPoint(start);
  // Two units along x and three back along z at unchanged height, so the drag stays in the box's
  // own horizontal plane.
  Vector3 target{start.x + 2.0f, start.y, start.z - 3.0f};
  Vector3 to = camera->WorldToScreenPoint(target);
  ScriptedPointer pointer;
  pointer.Swipe({from.x, from.y}, {to.x, to.y}, 10);
  // Four steps more than the swipe's 10 leave a margin before the position is read.
  Step(14);
  Vector3 end = box->transform().position();
  EXPECT_NEAR(end.x, target.x, 0.05f);
  EXPECT_NEAR(end.z, target.z, 0.05f);
  EXPECT_FLOAT_EQ(end.y, start.y) << "it slides on its plane";
  EXPECT_EQ(log().Count("Demo: picked up DragMe"), 1);

  // A drag that starts on empty ground moves nothing.
  Vector3 ground = camera->WorldToScreenPoint({-3.0f, 0.0f, -4.0f});
  // It ends at the box's old screen position, which the first drag has vacated.
  pointer.Swipe({ground.x, ground.y}, {from.x, from.y}, 5);
  Step(8);
  EXPECT_NEAR(box->transform().position().x, target.x, 0.05f);
}

}  // namespace
