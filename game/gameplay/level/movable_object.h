// MovableObject: one car type of the level database: the car's template
// object (carrying the car component) and its footprint in cells, x the
// width and y the length along the driving axis. Shared read-only.
#pragma once

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/gameplay/level/editor_texture.h"
#include "game/gameplay/level/vector2_int.h"

class MovableObject : public engine::Asset {
  ENGINE_OBJECT(MovableObject)

 public:
  static void Reflect(engine::TypeBuilder<MovableObject>& t);

  /// The car's template object; null when the data names none.
  engine::GameObject* MovablePrefab() const { return movablePrefab.Get(); }
  Vector2Int Size() const { return size; }

 private:
  engine::Ref<engine::GameObject> movablePrefab;
  Vector2Int size{1, 2};
  EditorTexture editorTexture;
};
