// BoardLoader: level records to boards.
#include "tools/levels/board_loader.h"

#include "engine/core/game_object.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "tools/levels/type_catalogue.h"

namespace levels {

Board::ObstacleKind BoardLoader::KindOf(const Obstacle& type) {
  // Every skin's template must agree; the first one speaks for the type.
  engine::GameObject* prefab = type.SkinsCount() > 0 ? type.GetObstaclePrefab(0) : nullptr;
  if (!prefab) return Board::ObstacleKind::Plain;
  // The layer is tested before any movement, so an explosive obstacle that also moves still counts
  // as Explosive.
  if (prefab->layer() == kExplosiveLayer) return Board::ObstacleKind::Explosive;
  const ObstacleController* controller = prefab->GetComponent<ObstacleController>();
  // A barrier needs both the moving flag and some movement data; with only one of them it stands
  // still for the planner and counts as Plain.
  if (controller && controller->isMoving && !controller->movementData.empty()) return Board::ObstacleKind::MovingBarrier;
  return Board::ObstacleKind::Plain;
}

// Records without a type are skipped and, if problems is given, reported. Skipping shifts the
// later indices: when record 1 of three cars is dropped, record 2 becomes car 1. Callers that
// match cars to records by index should therefore check problems first.
Board BoardLoader::FromLevel(const Level& level, std::vector<std::string>* problems) {
  Board board(level.Size().x, level.Size().y);
  for (int i = 0; i < level.MovableObjectsCount(); ++i) {
    MovableObjectData car = level.GetMovableObject(i);
    if (!car.MovableObject()) {
      if (problems) problems->push_back("car " + std::to_string(i) + " has no car type");
      continue;
    }
    Vector2Int size = car.MovableObject()->Size();
    board.AddCar(car.Position().x, car.Position().y, car.Angle(), size.x, size.y, car.Finish());
  }
  for (int i = 0; i < level.ObstaclesCount(); ++i) {
    ObstacleData o = level.GetObstacle(i);
    if (!o.Obstacle()) {
      if (problems) problems->push_back("obstacle " + std::to_string(i) + " has no obstacle type");
      continue;
    }
    Vector2Int size = o.Obstacle()->Size();
    // The type index is written through the reference AddObstacle returns, at once, because the
    // next push_back may move the element.
    board.AddObstacle(o.Position().x, o.Position().y, o.Angle(), size.x, size.y, KindOf(*o.Obstacle())).type =
        TypeCatalogue::ObstacleIndex(o.Obstacle()->name());
  }
  return board;
}

}  // namespace levels
