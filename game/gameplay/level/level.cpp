// Level: data-file fields, load-time checks and record access.
#include "game/gameplay/level/level.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"

// Loads a level's grid size, swipe limits and placements, checks them after loading and hands out
// single records as copies. The checks only log and change nothing, so a record without a type
// stays in its list. Code that reads records therefore has to test the type pointer itself.
void Level::Reflect(engine::TypeBuilder<Level>& t) {
  t.Field("size", &Level::size)
      .Field("swipe", &Level::swipe)
      .Field("swipe2", &Level::swipe2)
      .Field("swipe3", &Level::swipe3)
      .Field("obstacles", &Level::obstacles)
      .Field("movableObjects", &Level::movableObjects);
}

// Equal limits pass: 5, 5, 8 is accepted, while 6, 5, 8 logs an error.
void Level::OnLoaded() {
  // The swipe counter turns stars off in this order; out-of-order limits
  // would score more stars than the counter shows.
  if (swipe > swipe2 || swipe2 > swipe3)
    engine::Log::Error("Level \"" + name() + "\": swipe limits must not fall (" + std::to_string(swipe) + ", " +
                       std::to_string(swipe2) + ", " + std::to_string(swipe3) + ")");
  // A bad record is reported but not removed, so the indices of the records after it do not shift.
  for (size_t i = 0; i < obstacles.size(); ++i)
    if (!obstacles[i].obstacle)
      engine::Log::Error("Level \"" + name() + "\": obstacle " + std::to_string(i) + " has no obstacle type");
  for (size_t i = 0; i < movableObjects.size(); ++i)
    if (!movableObjects[i].movableObject)
      engine::Log::Error("Level \"" + name() + "\": car " + std::to_string(i) + " has no car type");
}

ObstacleData Level::GetObstacle(int index) const {
  // The range test must come before the cast below, since a negative index would turn into a huge
  // size_t.
  if (index < 0 || index >= ObstaclesCount()) {
    engine::Log::Error("Level \"" + name() + "\" has no obstacle " + std::to_string(index));
    return {};
  }
  return obstacles[static_cast<size_t>(index)];
}

MovableObjectData Level::GetMovableObject(int index) const {
  if (index < 0 || index >= MovableObjectsCount()) {
    engine::Log::Error("Level \"" + name() + "\" has no car " + std::to_string(index));
    // The empty record has a null type, so callers can tell it from a usable one by that pointer.
    return {};
  }
  return movableObjects[static_cast<size_t>(index)];
}

ENGINE_REGISTER_TYPE(Level);
