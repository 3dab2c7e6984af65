// Fixture for the car tests: the game scene with physics and (window-less)
// rendering, the shipped car templates, and a small car park on which the
// tests place cars and blockers by their grid cells. The start-up level is
// empty, so nothing but what a test places stands on the lot. Exit tests add
// the road triggers around the lot and a camera over it.
#pragma once

#include <string>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace car_test {

/// Rows of the test car park (z runs from 0 at the bottom edge to kRows at the top).
constexpr int kRows = 16;
constexpr int kColumns = 16;

class CarTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    engine::InstallPhysics(engine());
    engine::RenderOptions render;
    render.mode = engine::RenderMode::None;
    engine::InstallRendering(engine(), render);
    CopyShipped("templates/cars");
    WriteAsset("test/cars/car_1x2",
               R"({"type": "MovableObject", "movablePrefab": {"template": "templates/cars/car_1x2"}, "size": [1, 2]})");
    WriteAsset("test/cars/car_1x3",
               R"({"type": "MovableObject", "movablePrefab": {"template": "templates/cars/car_1x3"}, "size": [1, 3]})");
    WriteAsset("test/empty_level", R"({"type": "Level", "size": [4, 6], "swipe": 1, "swipe2": 2, "swipe3": 3})");
    WriteAsset("test/lot", R"({"type": "Level", "size": [16, 16], "swipe": 5, "swipe2": 8, "swipe3": 12})");
    StartGame(MakeAsset<LevelDatabase>(
        R"({"type": "LevelDatabase", "levels": ["test/empty_level"], "obstacles": [], "movableObjects": []})"));
    UseLevel("test/lot");
    block = MakeAsset<Obstacle>(R"({"type": "Obstacle", "size": [1, 1]})");
  }

  static MovableObjectData Record(const std::string& type, Vector2Int cell, int angle, bool goal = false,
                                  engine::Color color = engine::Color(0.9f, 0.2f, 0.2f, 1.0f)) {
    MovableObjectData record;
    record.movableObject = engine::AssetDatabase::Load<MovableObject>("test/cars/" + type);
    record.position = cell;
    record.angle = angle;
    record.finish = goal;
    record.color = color;
    return record;
  }

  using GameplayTest::PlaceCar;
  MovableController* PlaceCar(const std::string& type, Vector2Int cell, int angle) {
    return PlaceCar(Record(type, cell, angle));
  }

  /// A one-cell obstacle on `layer` (9 plain, 15 explosive) standing on `cell`.
  ObstacleController* PlaceBlock(Vector2Int cell, int layer = ObstacleController::kObstaclesLayer) {
    engine::GameObject* o = engine::GameObject::Create("Block");
    o->SetLayer(layer);
    auto* collider = o->AddComponent<engine::BoxCollider>();
    collider->center = {0.0f, 0.5f, 0.0f};
    collider->size = {0.9f, 1.0f, 0.9f};
    engine::GameObject* part = engine::GameObject::Create("BlockPart");
    part->transform().SetParent(&o->transform(), false);
    auto* obstacle = o->AddComponent<ObstacleController>();
    obstacle->collidablePart = part;
    ObstacleData record;
    record.obstacle = block;
    record.position = cell;
    obstacle->Init(record);
    return obstacle;
  }

  /// Runs frames until the car has stopped and finished its jolt (false after `maxFrames`).
  bool Settle(const MovableController* car, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (!car->isMoving && !car->isCollisionMovement) return true;
    }
    return false;
  }

  /// Runs frames until at least one more fixed step has run.
  void StepFixed() {
    const uint64_t before = engine::Time::fixedStepCount();
    while (engine::Time::fixedStepCount() == before) Step();
  }

  /// Trigger volumes on the four roads, each one cell deep just outside an
  /// edge of the 16 x 16 lot, with the roads' end points far along a clockwise
  /// ring: a car turning right off the top edge drives toward +x, off the right
  /// edge toward -z, off the bottom toward -x and off the left toward +z. The
  /// left trigger is an object of its own: any road but the bottom, right and
  /// top ones leads to the left end point.
  void BuildRoads() {
    const auto trigger = [](engine::GameObject* road, engine::Vector3 centre, engine::Vector3 size) {
      auto* volume = road->AddComponent<engine::BoxCollider>();
      volume->isTrigger = true;
      volume->size = size;
      road->transform().SetPosition(centre);
    };
    const engine::Vector3 alongX{16.0f, 1.0f, 1.0f}, alongZ{1.0f, 1.0f, 16.0f};
    trigger(Find("topRoad"), {8.0f, 0.5f, 16.5f}, alongX);
    trigger(Find("rightRoad"), {16.5f, 0.5f, 8.0f}, alongZ);
    trigger(Find("bottomRoad"), {8.0f, 0.5f, -0.5f}, alongX);
    trigger(engine::GameObject::Create("leftRoad"), {-0.5f, 0.5f, 8.0f}, alongZ);
    Find("TopEnd")->transform().SetPosition(kTopEnd);
    Find("RightEnd")->transform().SetPosition({18.5f, 0.0f, -100.0f});
    Find("BottomEnd")->transform().SetPosition({-100.0f, 0.0f, -2.5f});
    Find("LeftEnd")->transform().SetPosition({-2.5f, 0.0f, 100.0f});
  }
  static constexpr engine::Vector3 kTopEnd{100.0f, 0.0f, 18.5f};

  /// A camera looking straight down on the lot; on the default portrait
  /// screen it sees x from about -12 to 28 and z from about -28 to 44, so the
  /// roads' far ends are out of its view.
  engine::Camera* AddViewCamera() {
    engine::GameObject* o = engine::GameObject::Create("ViewCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 36.0f;
    o->transform().SetPosition({8.0f, 30.0f, 8.0f});
    o->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    return camera;
  }

  /// Every listed car counts toward the win, as in a level without goal cars,
  /// with `extra` more still parked elsewhere (so that one exit does not win).
  static void CountAllCars(int extra = 0) {
    LevelObjectsSpawner::CarsFinish.clear();
    LevelObjectsSpawner::FinishCount = LevelObjectsSpawner::MovablesCount() + extra;
    LevelObjectsSpawner::FinishCountRestart = LevelObjectsSpawner::FinishCount;
  }

  /// The car's position minus its offset: a cell corner whenever the car is parked.
  static engine::Vector3 Corner(const MovableController* car) { return car->Position() - car->offset; }

  Obstacle* block = nullptr;
};

}  // namespace car_test
