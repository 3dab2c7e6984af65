// TweenInitModule: the tween runner on the start-up object.
#include "game/core/initialiser/tween_init_module.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "game/core/initialiser/initialiser.h"
#include "game/core/tween/tween.h"

// Puts a Tween component on the start-up object and passes it the list capacities and the log
// switch read from the data file.
TweenInitModule::TweenInitModule() { moduleName = "Tween"; }

void TweenInitModule::Reflect(engine::TypeBuilder<TweenInitModule>& t) {
  t.Base<InitModule>()
      .Field("tweensUpdateCount", &TweenInitModule::tweensUpdateCount)
      .Field("tweensFixedCount", &TweenInitModule::tweensFixedCount)
      .Field("tweensLateCount", &TweenInitModule::tweensLateCount)
      .Field("enableSystemLogs", &TweenInitModule::enableSystemLogs);
}

void TweenInitModule::CreateComponent(Initialiser* initialiser) {
  // With no start-up component there is no object to carry the runner, so the module does nothing.
  if (!initialiser) return;
  // The component is created first and configured through Init straight after.
  if (Tween* runner = initialiser->gameObject()->AddComponent<Tween>())
    runner->Init(tweensUpdateCount, tweensFixedCount, tweensLateCount, enableSystemLogs);
}

ENGINE_REGISTER_TYPE(TweenInitModule);
