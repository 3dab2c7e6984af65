// Obstacle: data-file fields and the per-skin template lookup.
#include "game/gameplay/level/obstacle.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"

// Loads an obstacle type and looks up its template by skin index, where the order of
// obstaclePrefabs decides which skin gets which model.
void Obstacle::Reflect(engine::TypeBuilder<Obstacle>& t) {
  t.Field("obstaclePrefabs", &Obstacle::obstaclePrefabs)
      .Field("size", &Obstacle::size)
      .Field("editorTexture", &Obstacle::editorTexture);
}

// Null has two causes: a bad index, which logs, and an entry that names no object, which does not.
engine::GameObject* Obstacle::GetObstaclePrefab(int index) const {
  if (index < 0 || index >= SkinsCount()) {
    engine::Log::Error("Obstacle \"" + name() + "\" has no model for skin index " + std::to_string(index));
    return nullptr;
  }
  return obstaclePrefabs[static_cast<size_t>(index)].Get();
}

ENGINE_REGISTER_TYPE(Obstacle);
