// LevelDatabase: data-file fields and bounded lookups.
#include "game/gameplay/level/level_database.h"

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"

namespace {

// Shared by the three getters. Null can mean an index out of range or an empty entry inside the
// range, and the caller cannot tell which; neither case logs here.
template <class T>
T* Entry(const std::vector<T*>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

// Reports empty entries without removing them, because an entry's position is its id and closing a
// gap would renumber everything after it.
template <class T>
void CheckEntries(const std::string& db, const char* what, const std::vector<T*>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]) engine::Log::Error("Level database \"" + db + "\": " + what + " " + std::to_string(i) + " is empty");
}

}  // namespace

// The three lists feed the checks and lookups below; the four texture names are only carried along
// as strings.
void LevelDatabase::Reflect(engine::TypeBuilder<LevelDatabase>& t) {
  t.Field("levels", &LevelDatabase::levels)
      .Field("obstacles", &LevelDatabase::obstacles)
      .Field("movableObjects", &LevelDatabase::movableObjects)
      .Field("placeholderTexture", &LevelDatabase::placeholderTexture)
      .Field("greenTexture", &LevelDatabase::greenTexture)
      .Field("redTexture", &LevelDatabase::redTexture)
      .Field("itemBackgroundTexture", &LevelDatabase::itemBackgroundTexture);
}

// Runs the same check over each list, with a label that tells the error lines apart, such as "car
// type 3 is empty".
void LevelDatabase::OnLoaded() {
  CheckEntries(name(), "level", levels);
  CheckEntries(name(), "obstacle type", obstacles);
  CheckEntries(name(), "car type", movableObjects);
}

// With 20 levels, indices 0 to 19 reach the list, and -1 or 20 gives null.
Level* LevelDatabase::GetLevel(int index) const { return Entry(levels, index); }
Obstacle* LevelDatabase::GetObstacle(int index) const { return Entry(obstacles, index); }
MovableObject* LevelDatabase::GetMovableObject(int index) const { return Entry(movableObjects, index); }

ENGINE_REGISTER_TYPE(LevelDatabase);
