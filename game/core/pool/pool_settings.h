// PoolSettings: the description of a pool to create at run time
// (PoolManager::AddPool): a single pool from one template, or a multi pool
// from weighted templates. Setters chain so a caller can write the settings
// in one expression.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/pool/pool.h"

class PoolSettings {
 public:
  /// The same values as Reset().
  PoolSettings() = default;
  /// A single pool of `size` copies of `singlePoolPrefab`; `objectsContainer` null means the scene root.
  PoolSettings(std::string name, engine::GameObject* singlePoolPrefab, int size, bool willGrow,
               engine::Transform* objectsContainer);
  /// A multi pool of `size` copies of each template of `multiPoolPrefabsList`.
  PoolSettings(std::string name, std::vector<Pool::MultiPoolPrefab> multiPoolPrefabsList, int size, bool willGrow,
               engine::Transform* objectsContainer);
  /// The settings of an existing pool.
  explicit PoolSettings(const Pool& origin);

  PoolSettings& SetName(std::string value);
  PoolSettings& SetType(Pool::PoolType value);
  PoolSettings& SetSinglePrefab(engine::GameObject* value);
  PoolSettings& SetMultiPrefabsList(std::vector<Pool::MultiPoolPrefab> value);
  PoolSettings& SetSize(int value);
  PoolSettings& SetAutoSizeIncrement(bool value);
  PoolSettings& SetObjectsContainer(engine::Transform* value);
  /// Empty name, single, no template, an empty list, size 10, growth on, no container.
  PoolSettings& Reset();

  std::string name;
  Pool::PoolType type = Pool::PoolType::Single;
  engine::Ref<engine::GameObject> singlePoolPrefab;
  std::vector<Pool::MultiPoolPrefab> multiPoolPrefabsList;
  int size = 10;
  bool autoSizeIncrement = true;
  /// The container's object; empty means the scene root.
  engine::Ref<engine::GameObject> objectsContainer;
};
