// Fixture for the spawner tests.
#include "tests/game/gameplay/spawner/spawner_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "game/gameplay/spawner/level_objects_spawner.h"

using namespace engine;

namespace spawner_test {
namespace {

// Builds the scene, assets and level data that the spawner tests run on. SetUp writes the car
// templates and car types; WriteLevel turns placed records into a level asset and returns its
// name, and Database gathers such names into the database that Start hands to the scene. The
// bounce-sound hook appends to the static list of sounds, which is cleared before and after each
// test. Run, Cars and Obstacles work on the level controller and the spawner's lists, so they need
// a started scene.
void RecordSound(bool hide, float pitch) { SpawnerTest::sounds.push_back({hide, pitch, Time::time()}); }

// The rect transform is optional because the model's holder in a slot is made without one, while
// the slot and its label have one.
GameObject* UiChild(const std::string& name, GameObject* parent, bool rect) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  if (rect) o->AddComponent<ui::RectTransform>();
  return o;
}

}  // namespace

void SpawnerTest::SetUp() {
  ObstacleTest::SetUp();
  sounds.clear();
  LevelObjectsSpawner::onBounceSound = &RecordSound;
  WriteAsset("test/templates/van_1x2", R"({"template": "templates/cars/car_1x2", "name": "Van_1x2"})");
  WriteAsset("test/templates/truck_1x3", R"({"template": "templates/cars/car_1x3", "name": "Truck_1x3"})");
  const std::pair<const char*, const char*> types[] = {{kCar, "templates/cars/car_1x2"},
                                                       {kLong, "templates/cars/car_1x3"},
                                                       {kVan, "test/templates/van_1x2"},
                                                       {kTruck, "test/templates/truck_1x3"}};
  for (const auto& [name, model] : types) {
    // The length is read from the last character of the type name: "truck_1x3" ends in '3', and
    // '3' - '0' = 3, so the size becomes [1, 3]. A new type's name must therefore end in its
    // one-digit length.
    const int length = std::string(name).back() - '0';
    WriteAsset(std::string("test/cars/") + name,
               R"({"type": "MovableObject", "movablePrefab": {"template": ")" + std::string(model) +
                   R"("}, "size": [1, )" + std::to_string(length) + "]}");
  }
}

void SpawnerTest::TearDown() {
  sounds.clear();
  ObstacleTest::TearDown();
}

std::string SpawnerTest::WriteLevel(const std::string& name, int columns, int rows,
                                    const std::vector<PlacedObstacle>& obstacles, const std::vector<PlacedCar>& cars) {
  nlohmann::json doc = {{"type", "Level"}, {"size", {columns, rows}}, {"swipe", 5}, {"swipe2", 8}, {"swipe3", 12}};
  // Set explicitly, so that a level without obstacles still has an empty array; with no records
  // the loop alone would leave the key out.
  doc["obstacles"] = nlohmann::json::array();
  for (const PlacedObstacle& o : obstacles)
    doc["obstacles"].push_back({{"obstacle", std::string("templates/obstacles/") + o.type},
                                {"position", {o.column, o.row}},
                                {"angle", o.angle}});
  doc["movableObjects"] = nlohmann::json::array();
  for (const PlacedCar& c : cars)
    doc["movableObjects"].push_back({{"movableObject", std::string("test/cars/") + c.type},
                                     {"position", {c.column, c.row}},
                                     {"angle", c.angle},
                                     {"finish", c.goal},
                                     {"color", {c.color.r, c.color.g, c.color.b, c.color.a}}});
  WriteAsset("test/" + name, doc.dump());
  // The returned name carries the "test/" prefix, so it can go straight to Database or LevelAsset.
  return "test/" + name;
}

LevelDatabase* SpawnerTest::Database(const std::vector<std::string>& levels) {
  nlohmann::json doc = {{"type", "LevelDatabase"}, {"levels", levels}};
  doc["obstacles"] = nlohmann::json::array();
  // The order matters: pools are numbered by a type's place in this list, so the first type's pool
  // is "Obstacle_0".
  for (const std::string& type : obstacle_test::ShippedObstacleTypes())
    doc["obstacles"].push_back("templates/obstacles/" + type);
  doc["movableObjects"] = {std::string("test/cars/") + kCar, std::string("test/cars/") + kLong,
                           std::string("test/cars/") + kVan, std::string("test/cars/") + kTruck};
  return MakeAsset<LevelDatabase>(doc.dump());
}

const Level* SpawnerTest::LevelAsset(const std::string& name) { return AssetDatabase::Load<Level>(name); }

void SpawnerTest::PrepareScene() {
  // Each slot: "Pan<k>" (a rect) holds the model's holder "Car<k>F" and the
  // counter label "Car<k>F_text"; the level controller finds the label from
  // the preview through the slot's rect.
  GameObject* panel = Find("CarsPanel");
  // A fatal assertion only returns from this function; it keeps the slots from being built under a
  // null panel.
  ASSERT_NE(panel, nullptr);
  for (int k = 1; k <= 3; ++k) {
    const std::string slot = std::to_string(k);
    GameObject* pan = UiChild("Pan" + slot, panel, true);
    UiChild("Car" + slot + "F", pan, false);
    // The starting text lets a test tell a label the preview has written, such as "0/2", from one
    // it left alone.
    UiChild("Car" + slot + "F_text", pan, true)->AddComponent<ui::Text>()->SetText("label " + slot);
  }
}

RoutineHandle SpawnerTest::Run(Routine routine) { return LevelController::instance->StartCoroutine(std::move(routine)); }

bool SpawnerTest::IsRunning(RoutineHandle handle) { return detail::RoutineIsRunning(handle); }

// Returns a copy of the list, so a caller may take cars out of the spawner while it loops over the
// result.
std::vector<MovableController*> SpawnerTest::Cars() {
  std::vector<MovableController*> out;
  for (int i = 0; i < LevelObjectsSpawner::MovablesCount(); ++i) out.push_back(LevelObjectsSpawner::GetCar(i));
  return out;
}

std::vector<ObstacleController*> SpawnerTest::Obstacles() {
  std::vector<ObstacleController*> out;
  for (int i = 0; i < LevelObjectsSpawner::ObstaclesCount(); ++i) out.push_back(LevelObjectsSpawner::GetObstacle(i));
  return out;
}

// Gives the template itself, not a spawned copy, so tests can compare it by pointer with the goal
// list's entries.
GameObject* SpawnerTest::CarModel(const char* type) {
  return AssetDatabase::Load<MovableObject>(std::string("test/cars/") + type)->MovablePrefab();
}

}  // namespace spawner_test
