// Fixture for the spawner tests: the obstacle fixture's scene with a level
// database of the shipped obstacle types and four car types (the shipped car
// templates and two renamed copies, so that a level can have up to four kinds
// of goal car), the goal-preview slots of the in-game screen, and a listener
// that records every pop sound with its time and pitch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "tests/game/gameplay/obstacle/obstacle_fixture.h"

class Level;
class LevelDatabase;
class MovableController;
class ObstacleController;

namespace spawner_test {

/// The car types of the test database, in its order.
constexpr const char* kCar = "car_1x2";    // template "Car_1x2"
constexpr const char* kLong = "car_1x3";   // template "Car_1x3"
constexpr const char* kVan = "van_1x2";    // template "Van_1x2"
constexpr const char* kTruck = "truck_1x3";  // template "Truck_1x3"

struct PlacedObstacle {
  const char* type;
  int column, row, angle;
};
struct PlacedCar {
  const char* type;
  int column, row, angle;
  bool goal = false;
  engine::Color color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
};
struct Sound {
  bool hide;
  float pitch;
  float time;
};

class SpawnerTest : public obstacle_test::ObstacleTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes the level "test/<name>" and returns its asset name.
  std::string WriteLevel(const std::string& name, int columns, int rows, const std::vector<PlacedObstacle>& obstacles,
                         const std::vector<PlacedCar>& cars);
  /// The test database over these levels (the first is laid out at start).
  LevelDatabase* Database(const std::vector<std::string>& levels);
  /// Starts the scene on a database of `levels`.
  void Start(const std::vector<std::string>& levels) { StartScene(Database(levels)); }
  static const Level* LevelAsset(const std::string& name);

  /// The three goal-preview slots under "CarsPanel" and a sizeable background.
  void PrepareScene() override;

  /// Starts one of the spawner's routines on the level controller, as the level flow does.
  static engine::RoutineHandle Run(engine::Routine routine);
  static bool IsRunning(engine::RoutineHandle handle);

  static std::vector<MovableController*> Cars();
  static std::vector<ObstacleController*> Obstacles();
  /// The car template of a test car type.
  static engine::GameObject* CarModel(const char* type);


 public:
  static inline std::vector<Sound> sounds;
};

}  // namespace spawner_test
