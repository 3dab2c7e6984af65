// TweenInitModule: the start-up module "Tween": adds the tween runner to the
// start-up object and sets up its three update lists with these capacities.
#pragma once

#include "game/core/initialiser/init_module.h"

class TweenInitModule : public InitModule {
  ENGINE_OBJECT(TweenInitModule)

 public:
  TweenInitModule();
  static void Reflect(engine::TypeBuilder<TweenInitModule>& t);

  /// Starting slots of the frame-update, fixed-step and late-update lists (they grow when full).
  int tweensUpdateCount = 300;
  int tweensFixedCount = 30;
  int tweensLateCount = 0;
  bool enableSystemLogs = false;

  void CreateComponent(Initialiser* initialiser) override;
};
