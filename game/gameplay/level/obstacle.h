// Obstacle: one obstacle type of the level database: one template object
// per environment skin (the pools pick the selected skin's entry) and the
// footprint in cells. Shared read-only.
#pragma once

#include <vector>

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/gameplay/level/editor_texture.h"
#include "game/gameplay/level/vector2_int.h"

class Obstacle : public engine::Asset {
  ENGINE_OBJECT(Obstacle)

 public:
  static void Reflect(engine::TypeBuilder<Obstacle>& t);

  int SkinsCount() const { return static_cast<int>(obstaclePrefabs.size()); }
  /// The template of skin `index` (0 … SkinsCount − 1); a bad index logs an
  /// error and gives null.
  engine::GameObject* GetObstaclePrefab(int index) const;
  Vector2Int Size() const { return size; }

 private:
  std::vector<engine::Ref<engine::GameObject>> obstaclePrefabs;
  Vector2Int size{1, 1};
  EditorTexture editorTexture;
};
