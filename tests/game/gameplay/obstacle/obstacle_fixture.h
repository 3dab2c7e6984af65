// Fixture for the obstacle and spawner tests: the game scene with physics,
// the animator and window-less rendering, a pool manager, and the shipped
// obstacle and car templates copied into the private asset folder. The
// start-up level is empty; tests lay their own levels out or place obstacles
// on a 16 x 16 lot by their cells.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/gameplay/level/obstacle_data.h"
#include "tests/game/gameplay/gameplay_fixture.h"

class LevelDatabase;
class Level;
class Obstacle;
class ObstacleController;

namespace obstacle_test {

/// Rows and columns of the test lot.
constexpr int kLotRows = 16;

/// The four shipped obstacle types.
inline const std::vector<std::string>& ShippedObstacleTypes() {
  static const std::vector<std::string> kTypes = {"block", "cones", "explosive_barrel", "moving_barrier"};
  return kTypes;
}

class ObstacleTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds the scene (with a pool manager) and runs its first frame. Without a
  /// database: one empty level and the shipped obstacle types, no cars.
  void StartScene(LevelDatabase* database = nullptr);
  /// Called between building the scene and its first frame (the first layout).
  virtual void PrepareScene() {}

  /// The shipped obstacle type "templates/obstacles/<name>".
  static Obstacle* Type(const std::string& name);
  static ObstacleData Record(Obstacle* type, Vector2Int cell, int angle);
  /// A copy of the type's model for `skin`, placed from a record (as the spawner does).
  static ObstacleController* Place(Obstacle* type, Vector2Int cell, int angle, int skin = 0);

  /// The error lines logged so far about obstacles, pools, the spawner or the
  /// shipped templates, one a line (other modules' lines are not these tests' business).
  std::string Errors();
  int ErrorCount();
  /// Degrees folded into (-180, 180].
  static float Signed(float degrees);
};

}  // namespace obstacle_test
