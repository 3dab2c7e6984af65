// Skin_level: the scenery groups of an environment, one per block of ten
// levels; LoadSkin turns exactly one on (none for 0 or past the last).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class Skin_level : public engine::Component {
  ENGINE_OBJECT(Skin_level)

 public:
  static void Reflect(engine::TypeBuilder<Skin_level>& t);

  /// One scenery group.
  struct MySkin {
    ENGINE_STRUCT(MySkin)
    static void Reflect(engine::TypeBuilder<MySkin>& t);
    std::vector<engine::Ref<engine::GameObject>> obj;
  };

  /// Logs "skin n " + n, turns group n (counted from 1) on and every other off.
  void LoadSkin(int n);

  int m_Skin = 0;
  std::vector<MySkin> skins;
};
