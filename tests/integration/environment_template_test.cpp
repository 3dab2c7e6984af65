// The environment template around the car park, headless: it loads cleanly,
// its road triggers start exactly on the car park's edges after a layout for
// a small and a large level, leaving cars' end points lie on their lanes and
// off screen, and a car touching an edge by a hair enters that road. The
// last test draws the template around a level (play, win, lose and start
// views) to /tmp for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "game/core/tween/tween.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/environment/environment_lose_panel.h"
#include "game/gameplay/environment/environment_start_panel.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "game/gameplay/environment/skin_level.h"
#include "game/gameplay/level/level.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

constexpr const char* kTemplate = "templates/environment/environment_zone";
constexpr int kCarLayer = 8;
constexpr float kEps = 1e-3f;

/// Counts the triggers a probe box enters.
class TriggerProbe : public Component {
  ENGINE_OBJECT(TriggerProbe)

 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject()->name()); }
};

class EnvironmentTemplateTest : public testing_support::EngineTest {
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
    GameObject* runner = GameObject::Create("Tween");
    runner->AddComponent<Tween>()->Init(300, 300, 300, false);

    GameObject* original = AssetDatabase::LoadTemplate(kTemplate);
    ASSERT_NE(original, nullptr);
    zone = Object::Instantiate(original);
    ASSERT_NE(zone, nullptr);
    env = zone->GetComponent<EnvironmentController>();
    ASSERT_NE(env, nullptr);
  }

  /// Calls `visit` for the environment and everything under it, inactive objects included.
  template <class F>
  void Walk(F&& visit) const {
    std::vector<Transform*> stack{&zone->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      visit(t->gameObject());
      for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
  }

  GameObject* FindDeep(const std::string& name) const {
    GameObject* found = nullptr;
    Walk([&](GameObject* o) {
      if (!found && o->name() == name) found = o;
    });
    return found;
  }

  static const Level* LoadLevel(const std::string& name) {
    const Level* level = AssetDatabase::Load<Level>(name);
    EXPECT_NE(level, nullptr) << name;
    return level;
  }

  static Bounds TriggerBounds(const GameObject* object) {
    auto* box = object ? object->GetComponent<BoxCollider>() : nullptr;
    EXPECT_NE(box, nullptr);
    if (!box) return {};
    EXPECT_TRUE(box->isTrigger) << object->name();
    return box->bounds();
  }

  /// Every trigger collider under the environment.
  std::vector<Collider*> Triggers() const {
    std::vector<Collider*> out;
    Walk([&](GameObject* o) {
      if (auto* c = o->GetComponent<Collider>(); c && c->isTrigger) out.push_back(c);
    });
    return out;
  }

  /// A camera framing the level as the game camera does: pitch 60, the given
  /// yaw and field of view, the width filling a 9:16 portrait view.
  Camera* FrameCamera(const Level* level, float yaw, float fov) {
    GameObject* object = GameObject::Find("TestCamera");
    if (!object) object = GameObject::Create("TestCamera");
    auto* camera = object->GetComponent<Camera>() ? object->GetComponent<Camera>() : object->AddComponent<Camera>();
    camera->fieldOfView = fov;
    camera->backgroundColor = Color(0.55f, 0.75f, 0.9f, 1.0f);
    const float X = static_cast<float>(level->Size().x), Y = static_cast<float>(level->Size().y);
    const float width = yaw == 0.0f ? X + 5.0f : std::sqrt(X * X + Y * Y) + 1.0f;
    const float aspect = 9.0f / 16.0f;
    const float hfov = 2.0f * std::atan(std::tan(45.0f * Mathf::Deg2Rad * 0.5f) * aspect);
    const Quaternion rotation = Quaternion::Euler(60.0f, yaw, 0.0f);
    const Vector3 f = rotation * Vector3{0, 0, 1};
    const float d = width / (2.0f * std::tan(hfov / 2.0f));
    const float h = std::fabs(f.y * d), s = -h / f.y;
    object->transform().SetPosition({X / 2 - f.x * s - 0.45f, h, Y / 2 - f.z * s});
    object->transform().SetRotation(rotation);
    return camera;
  }

  /// The error and warning lines so far, for failure messages.
  std::string Problems() {
    std::string out;
    for (const auto& line : log().Lines())
      if (line.level == LogLevel::Error || line.level == LogLevel::Warning) out += line.text + "\n";
    return out;
  }

  GameObject* zone = nullptr;
  EnvironmentController* env = nullptr;
};

TEST_F(EnvironmentTemplateTest, LoadsWithoutErrorsAndEveryReferenceSet) {
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0) << Problems();
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, ""), 0) << Problems();
  EXPECT_EQ(zone->name().rfind("EnvironmentZone", 0), 0u) << zone->name();
  EXPECT_NE(zone->GetComponent<EnvironmentStartPanel>(), nullptr);
  EXPECT_NE(zone->GetComponent<EnvironmentWinPanel>(), nullptr);
  EXPECT_NE(zone->GetComponent<EnvironmentLosePanel>(), nullptr);
  EXPECT_NE(zone->GetComponent<Skin_level>(), nullptr);
  ASSERT_NE(env->parkingPatternMaterial, nullptr);
  EXPECT_NE(env->parkingFieldMaterial, nullptr);
  // The lane markings repeat across the car park ("_Tiling" x is columns / 3).
  const Texture* lanes = env->parkingPatternMaterial->mainTexture();
  ASSERT_NE(lanes, nullptr);
  EXPECT_EQ(lanes->wrapMode, TextureWrapMode::Repeat);
  EXPECT_TRUE(env->coinsGatherTrigger);

  // The objects the touch handler finds by name; the decline texts start hidden.
  for (const char* name : {"NoThanksText", "NoThanksTextLose"}) {
    GameObject* found = FindDeep(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_FALSE(found->activeSelf()) << name;
  }
  auto* win = zone->GetComponent<EnvironmentWinPanel>();
  ASSERT_TRUE(win->buttonCollider);
  GameObject* button = win->buttonCollider->gameObject();
  EXPECT_EQ(button->layer(), 10);
  EXPECT_EQ(button->tag(), "WorldSpaceButton");
  EXPECT_FALSE(win->buttonCollider->isTrigger) << "a trigger would start a car's exit";
}

// The only triggers are the four ways out and the coin-gather trigger, whose
// layer never meets the cars'.
TEST_F(EnvironmentTemplateTest, OnlyTheExitsAreTriggersCarsCanEnter) {
  std::vector<std::string> exits;
  for (Collider* trigger : Triggers()) {
    if (trigger == env->coinsGatherTrigger.Get()) {
      EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kCarLayer, trigger->gameObject()->layer()));
      continue;
    }
    exits.push_back(trigger->gameObject()->name());
  }
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (std::vector<std::string>{"BottomRoad", "LeftExitTrigger", "RightRoad", "TopRoad"}));
}

// For a small and the largest shipped level: each trigger's inner face lies on
// its edge line, the trigger spans the whole side and reaches outward, and the
// end point of each road lies on the lane a leaving car turns into (2.5 beyond
// the edge) far enough along to be out of view in play and in the menu framing.
TEST_F(EnvironmentTemplateTest, TriggersAndEndPointsFitSmallAndLargeLevels) {
  GameObject* left = FindDeep("LeftExitTrigger");
  ASSERT_NE(left, nullptr);
  for (const char* name : {"levels/level_0", "levels/level_141"}) {
    SCOPED_TRACE(name);
    const Level* level = LoadLevel(name);
    ASSERT_NE(level, nullptr);
    env->Init(level, false);
    Physics::SyncTransforms();
    const float X = static_cast<float>(level->Size().x), Y = static_cast<float>(level->Size().y);

    Bounds top = TriggerBounds(env->topRoad.Get());
    EXPECT_NEAR(top.min().z, Y, kEps);
    EXPECT_GE(top.max().z, Y + 1.0f);
    EXPECT_LE(top.min().x, 0.0f);
    EXPECT_GE(top.max().x, X);

    Bounds right = TriggerBounds(env->rightRoad.Get());
    EXPECT_NEAR(right.min().x, X, kEps);
    EXPECT_GE(right.max().x, X + 1.0f);
    EXPECT_LE(right.min().z, 0.0f);
    EXPECT_GE(right.max().z, Y);

    Bounds bottom = TriggerBounds(env->bottomRoad.Get());
    EXPECT_NEAR(bottom.max().z, 0.0f, kEps);
    EXPECT_LE(bottom.min().z, -1.0f);
    EXPECT_LE(bottom.min().x, 0.0f);
    EXPECT_GE(bottom.max().x, X);

    Bounds way = TriggerBounds(left);
    EXPECT_NEAR(way.max().x, 0.0f, kEps);
    EXPECT_LE(way.min().x, -1.0f);
    EXPECT_LE(way.min().z, 0.0f);
    EXPECT_GE(way.max().z, Y);

    for (const Bounds& b : {top, right, bottom, way}) {
      EXPECT_LE(b.min().y, 0.0f);
      EXPECT_GE(b.max().y, 1.0f) << "covers a car's height";
    }

    const Vector3 topEnd = env->GetFinishPosition(env->topRoad.Get());
    const Vector3 rightEnd = env->GetFinishPosition(env->rightRoad.Get());
    const Vector3 bottomEnd = env->GetFinishPosition(env->bottomRoad.Get());
    const Vector3 leftEnd = env->GetFinishPosition(left);
    EXPECT_NEAR(topEnd.z, Y + 2.5f, kEps);
    EXPECT_GT(topEnd.x, X + 20.0f) << "drives +x";
    EXPECT_NEAR(rightEnd.x, X + 2.5f, kEps);
    EXPECT_LT(rightEnd.z, -20.0f) << "drives -z";
    EXPECT_NEAR(bottomEnd.z, -2.5f, kEps);
    EXPECT_LT(bottomEnd.x, -20.0f) << "drives -x";
    EXPECT_NEAR(leftEnd.x, -2.5f, kEps);
    EXPECT_GT(leftEnd.z, Y + 20.0f) << "drives +z";
    for (const Vector3& end : {topEnd, rightEnd, bottomEnd, leftEnd}) EXPECT_NEAR(end.y, 0.0f, kEps);

    struct View {
      float yaw, fov;
    };
    for (View view : {View{0.0f, 45.0f}, View{-15.0f, 45.0f}, View{-15.0f, 50.0f}}) {
      Camera* camera = FrameCamera(level, view.yaw, view.fov);
      for (const Vector3& end : {topEnd, rightEnd, bottomEnd, leftEnd}) {
        const Vector3 v = camera->WorldToViewportPoint(end);
        const bool outside = v.z <= 0.0f || v.x < -0.1f || v.x > 1.1f || v.y < -0.1f || v.y > 1.1f;
        EXPECT_TRUE(outside) << "end point (" << end.x << ", " << end.z << ") in view at yaw " << view.yaw << ": "
                             << v.x << ", " << v.y;
      }
    }
  }
}

// A car box that pokes past an edge by more than the physics' 0.001 enters
// that edge's road; one whose face lies on the edge line, or short of it,
// enters nothing (the triggers do not reach into the car park).
TEST_F(EnvironmentTemplateTest, ACarTouchingAnEdgeByAHairEntersItsRoad) {
  const Level* level = LoadLevel("levels/level_141");
  ASSERT_NE(level, nullptr);
  env->Init(level, false);
  const float X = static_cast<float>(level->Size().x), Y = static_cast<float>(level->Size().y);
  const float half = 0.45f;  // half a car's width

  struct Case {
    const char* road;
    Vector3 centre;  // the probe's centre with its outer face on the edge
    Vector3 outward;
  };
  const Case cases[] = {
      {"TopRoad", {X * 0.5f, 0.45f, Y - half}, {0, 0, 1}},
      {"RightRoad", {X - half, 0.45f, Y * 0.5f}, {1, 0, 0}},
      {"BottomRoad", {X * 0.5f, 0.45f, half}, {0, 0, -1}},
      {"LeftExitTrigger", {half, 0.45f, Y * 0.5f}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    for (float poke : {-0.001f, 0.0f, 0.002f}) {
      GameObject* car = GameObject::Create("Probe");
      car->SetLayer(kCarLayer);
      car->transform().SetPosition(c.centre + c.outward * poke);
      auto* box = car->AddComponent<BoxCollider>();
      box->size = {2 * half, 0.9f, 2 * half};
      auto* body = car->AddComponent<Rigidbody>();
      body->isKinematic = true;
      body->useGravity = false;
      auto* probe = car->AddComponent<TriggerProbe>();
      Step(3);
      if (poke > 0)
        EXPECT_EQ(probe->entered, std::vector<std::string>{c.road});
      else
        EXPECT_TRUE(probe->entered.empty()) << poke << ": " << probe->entered.front();
      Object::Destroy(car);
      Step();
    }
  }
}

// Draws the template around a laid-out level: play views of a typical and the
// largest level, then the win, lose and start panels in the menu view. The
// pictures are for a look by eye.
TEST_F(EnvironmentTemplateTest, RendersAroundALevel) {
  const Level* level = LoadLevel("levels/level_40");
  ASSERT_NE(level, nullptr);
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->intensity = 1.0f;
  sun->transform().SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));

  env->Init(level, false);
  FrameCamera(level, -15.0f, 45.0f);
  Step(2);
  ScreenCapture::CaptureScreenshot("/tmp/environment_play.png");
  Step();

  // The largest shipped level: the roads and scenery still reach past the view.
  const Level* large = LoadLevel("levels/level_141");
  ASSERT_NE(large, nullptr);
  env->Init(large, false);
  FrameCamera(large, -15.0f, 50.0f);
  Step();
  ScreenCapture::CaptureScreenshot("/tmp/environment_play_large.png");
  Step();
  env->Init(level, false);

  FrameCamera(level, 0.0f, 45.0f);
  auto* win = zone->GetComponent<EnvironmentWinPanel>();
  win->Show(level);
  win->SetCoinsAmount(45);
  win->ShowButtons();
  Step(45, 0.05f);
  ScreenCapture::CaptureScreenshot("/tmp/environment_win.png");
  Step();
  win->HideWinCanvas();

  auto* lose = zone->GetComponent<EnvironmentLosePanel>();
  lose->Show(level);
  lose->ShowButtons();
  Step(45, 0.05f);
  ScreenCapture::CaptureScreenshot("/tmp/environment_lose.png");
  Step();
  lose->HideloseCanvas();
  Step(12, 0.05f);

  env->Init(level, true);
  zone->GetComponent<EnvironmentStartPanel>()->ShowStartPanel();
  Step(60, 0.05f);
  ScreenCapture::CaptureScreenshot("/tmp/environment_start.png");
  Step();
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0) << Problems();
}

}  // namespace
