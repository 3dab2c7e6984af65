// PrefabInitModule: the start-up module "Custom Prefab Initialization":
// copies each listed template under the start-up object, keeping the
// template's world placement, so the copies live across scene loads.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/core/initialiser/init_module.h"

class PrefabInitModule : public InitModule {
  ENGINE_OBJECT(PrefabInitModule)

 public:
  PrefabInitModule();
  static void Reflect(engine::TypeBuilder<PrefabInitModule>& t);

  /// The templates to copy, in order ({"template": name} in data files; null is a missing entry).
  std::vector<engine::Ref<engine::GameObject>> prefabs;

  /// A missing entry logs "[Initialiser]: Custom prefab can't be null!" and the rest are still copied.
  void CreateComponent(Initialiser* initialiser) override;
};
