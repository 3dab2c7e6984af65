// AddLevels: the level map's star total and zone locks (on "levelsMap").
// TODO(level map): the operations below do nothing yet.
#pragma once

#include "engine/core/component.h"

class AddLevels : public engine::Component {
  ENGINE_OBJECT(AddLevels)

 public:
  /// Star total, then the zone pass.
  void UpdateStarsUI();
  /// UpdateLevel on the first node of every zone.
  void UpdateAllLevels();
};
