// Fixture for the obstacle and spawner tests.
#include "tests/game/gameplay/obstacle/obstacle_fixture.h"

#include <cmath>

#include "engine/animator/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/core/pool/pool_manager.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/spawner/level_pool_handler.h"

using namespace engine;

namespace obstacle_test {

// Builds no scene itself: a test calls StartScene afterwards, once the modules are installed and
// the templates and levels are written. The base set-up runs first because the installs work on
// its engine.
void ObstacleTest::SetUp() {
  GameplayTest::SetUp();
  InstallPhysics(engine());
  InstallAnimator(engine());
  RenderOptions render;
  render.mode = RenderMode::None;
  InstallRendering(engine(), render);
  CopyShipped("templates/obstacles");
  CopyShipped("templates/cars");
  WriteAsset("test/empty_level", R"({"type": "Level", "size": [4, 6], "swipe": 1, "swipe2": 2, "swipe3": 3})");
  WriteAsset("test/lot", R"({"type": "Level", "size": [16, 16], "swipe": 5, "swipe2": 8, "swipe3": 12})");
  // The spawner's statics outlive a test's scene; start each test without them.
  LevelObjectsSpawner::obstacles.clear();
  LevelObjectsSpawner::CarsColor.clear();
  LevelObjectsSpawner::onBounceSound = nullptr;
  LevelPoolHandler::obstaclePools.clear();
  LevelPoolHandler::movablePools.clear();
}

void ObstacleTest::TearDown() {
  LevelObjectsSpawner::onBounceSound = nullptr;
  LevelPoolHandler::obstaclePools.clear();
  LevelPoolHandler::movablePools.clear();
  GameplayTest::TearDown();
}

void ObstacleTest::StartScene(LevelDatabase* db) {
  // The pool manager is created before the scene is built, so it is already there when the first
  // frame lays out the level.
  GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  if (!db) {
    db = MakeAsset<LevelDatabase>(R"({"type": "LevelDatabase", "levels": ["test/empty_level"],
      "obstacles": ["templates/obstacles/block", "templates/obstacles/cones",
                    "templates/obstacles/explosive_barrel", "templates/obstacles/moving_barrier"],
      "movableObjects": []})");
  }
  BuildScene(db);
  PrepareScene();
  Step();
}

Obstacle* ObstacleTest::Type(const std::string& name) {
  return AssetDatabase::Load<Obstacle>("templates/obstacles/" + name);
}

ObstacleData ObstacleTest::Record(Obstacle* type, Vector2Int cell, int angle) {
  ObstacleData record;
  record.obstacle = type;
  record.position = cell;
  record.angle = angle;
  return record;
}

// The type must not be null, since its prefab is read at once. Init runs only when the copy has an
// ObstacleController on its own root object; otherwise the result is null and the copy stays in
// the scene.
ObstacleController* ObstacleTest::Place(Obstacle* type, Vector2Int cell, int angle, int skin) {
  GameObject* copy = Object::Instantiate(type->GetObstaclePrefab(skin));
  auto* obstacle = copy ? copy->GetComponent<ObstacleController>() : nullptr;
  if (obstacle) obstacle->Init(Record(type, cell, angle));
  return obstacle;
}

namespace {

// The match is case-sensitive, hence both spellings of obstacle. Warnings do not count, and a line
// naming several topics still counts once.
bool IsOurs(const LogCapture::Line& line) {
  if (line.level != LogLevel::Error) return false;
  for (const char* topic : {"Spawner", "Pool", "Obstacle", "obstacle", "templates/", "test/"})
    if (line.text.find(topic) != std::string::npos) return true;
  return false;
}

}  // namespace

// Uses the same filter as ErrorCount, so a failed count can print exactly the lines it counted.
std::string ObstacleTest::Errors() {
  std::string out;
  for (const auto& line : log().Lines())
    if (IsOurs(line)) out += line.text + "\n";
  return out;
}

int ObstacleTest::ErrorCount() {
  int n = 0;
  for (const auto& line : log().Lines()) n += IsOurs(line) ? 1 : 0;
  return n;
}

// fmod keeps the sign and leaves a value strictly between -360 and 360, so a single turn added or
// removed is enough: 270 gives -90, and -350 gives 10.
float ObstacleTest::Signed(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  // The comparison includes -180 itself, which becomes 180, so a half turn has one form whichever
  // way it was reached.
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace obstacle_test
