// Fixture for the touch-input tests: the game scene with physics, pointer
// input and window-less rendering; the game camera framing an 8 x 10 car park
// at 540 x 960; the touch handler on a full-screen image of a screen canvas;
// and small cars (a box collider on the cars' layer) that tests place by cell.
// Pointer events are scripted in screen pixels and played through the engine's
// input and UI routing, exactly as the mouse is.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace touch_test {

class TouchTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    engine::InstallPhysics(engine());
    engine::InstallInput(engine());
    engine::RenderOptions render;
    render.mode = engine::RenderMode::None;
    InstallRendering(engine(), render);
    engine::Screen::SetResolution(540, 960);

    WriteAsset("test/touch/car", R"({"name": "TouchCar", "layer": 8, "components": [
      {"type": "BoxCollider", "center": [0, 0.45, 0], "size": [0.9, 0.9, 1.9]},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "MovableController"}]})");
    WriteAsset("test/touch/car_1x2",
               R"({"type": "MovableObject", "movablePrefab": {"template": "test/touch/car"}, "size": [1, 2]})");
    WriteAsset("test/touch/start", R"({"type": "Level", "size": [4, 6], "swipe": 1, "swipe2": 2, "swipe3": 3})");
    WriteAsset("test/touch/lot", R"({"type": "Level", "size": [8, 10], "swipe": 5, "swipe2": 8, "swipe3": 12})");
    WriteAsset(UITouchHandler::kElectricHitTemplate, R"({"name": "ElectricHit", "components": []})");

    BuildScene(MakeAsset<LevelDatabase>(
        R"({"type": "LevelDatabase", "levels": ["test/touch/start"], "obstacles": [], "movableObjects": []})"));
    SetUpCamera();
    SetUpTouchArea();
    Step();  // the game's start-up

    lot = engine::AssetDatabase::Load<Level>("test/touch/lot");
    LevelController::InitLevelWithLogo(lot);
    CameraController::Init(lot);
    SetText("LevelSwipe", "0/5");
    UITouchHandler::Enabled = true;
    UITouchHandler::CarMove = true;
    Step();
  }

  void TearDown() override {
    GameplayTest::TearDown();
    engine::Screen::ResetResolution();
  }

  /// The level record of a test car on `cell`.
  static MovableObjectData CarRecord(Vector2Int cell, int angle, bool goal = false) {
    MovableObjectData record;
    record.movableObject = engine::AssetDatabase::Load<MovableObject>("test/touch/car_1x2");
    record.position = cell;
    record.angle = angle;
    record.finish = goal;
    record.color = engine::Color(0.9f, 0.2f, 0.2f, 1.0f);
    return record;
  }

  /// A car placed on `cell` from its record and listed live, as the spawner does.
  MovableController* PlaceCar(Vector2Int cell, int angle, bool goal = false) {
    return GameplayTest::PlaceCar(CarRecord(cell, angle, goal));
  }

  /// The whole pixel nearest to where the middle of the car's box is on the
  /// screen (whole pixels keep drag lengths exact in float).
  static engine::Vector2 ScreenOf(const MovableController* car) {
    return ScreenOf(car->Position() + engine::Vector3(0.0f, 0.45f, 0.0f));
  }
  static engine::Vector2 ScreenOf(const engine::Vector3& world) {
    const engine::Vector3 p = CameraController::MainCamera()->WorldToScreenPoint(world);
    return {std::round(p.x), std::round(p.y)};
  }

  // One pointer event per call, each played in its own frame of `dt` seconds.
  void Press(engine::Vector2 at, float dt = 1.0f / 60.0f) {
    engine::ScriptedPointer().Press(at);
    Step(1, dt);
  }
  void MoveTo(engine::Vector2 at, float dt = 1.0f / 60.0f) {
    engine::ScriptedPointer().MoveTo(at);
    Step(1, dt);
  }
  void Release(engine::Vector2 at, float dt = 1.0f / 60.0f) {
    engine::ScriptedPointer().Release(at);
    Step(1, dt);
  }
  /// Press at `from`, one move by `move` pixels, release there.
  void Drag(engine::Vector2 from, engine::Vector2 move) {
    Press(from);
    MoveTo(from + move);
    Release(from + move);
  }
  /// Lets the swipe block of the last release run out.
  void WaitOutSwipeBlock() { Step(1, 0.35f); }

  UITouchHandler* handler() const { return Find("TouchHandler")->GetComponent<UITouchHandler>(); }
  /// A point on the lot with no car (the caller keeps it free).
  engine::Vector2 EmptyGround(int column, int row) const {
    return ScreenOf(engine::Vector3(static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(row) + 0.5f));
  }

  const Level* lot = nullptr;

 private:
  void SetUpCamera() {
    engine::GameObject* go = Find("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    go->AddComponent<engine::Camera>()->fieldOfView = 45.0f;
  }

  /// The handler's object becomes a full-screen image on a screen canvas, as in the game scene.
  void SetUpTouchArea() {
    engine::GameObject* area = Find("TouchHandler");
    engine::GameObject* canvas = engine::GameObject::Create("PlayCanvas");
    canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(10);
    area->transform().SetParent(&canvas->transform(), false);
    auto* rect = area->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    area->AddComponent<engine::ui::Image>();
    area->GetComponent<UITouchHandler>()->SwipeText = Find("LevelSwipe")->GetComponent<engine::ui::Text>();
  }
};

}  // namespace touch_test
