// LevelSelection: one node of the level map, named by its 1-based level
// number, with its lock and stars.
// TODO(level map): the unlock rule, the picture, the tap and OffScreen.
#pragma once

#include "engine/core/component.h"

class LevelSelection : public engine::Component {
  ENGINE_OBJECT(LevelSelection)

 public:
  static void Reflect(engine::TypeBuilder<LevelSelection>& t);

  /// The unlock rule, then the node's picture.
  void UpdateLevel();

  bool unlocked = false;
};
