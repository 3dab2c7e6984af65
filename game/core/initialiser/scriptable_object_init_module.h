// ScriptableObjectInitModule: the start-up module "Scriptable Object
// Initialization": calls Init on each listed data asset that implements
// IInitialized, in order.
#pragma once

#include <vector>

#include "game/core/initialiser/init_module.h"

class ScriptableObjectInitModule : public InitModule {
  ENGINE_OBJECT(ScriptableObjectInitModule)

 public:
  ScriptableObjectInitModule();
  static void Reflect(engine::TypeBuilder<ScriptableObjectInitModule>& t);

  /// The data assets to set up, in order (asset names in data files; null is a missing entry).
  std::vector<engine::Asset*> initObjects;

  /// A missing entry logs "[Initialiser]: Scriptable object can't be null!"; an asset
  /// that does not implement IInitialized logs "[Initialiser]: Object <name> should
  /// implement IInitialized interface!". Either way the rest still run.
  void CreateComponent(Initialiser* initialiser) override;
};
