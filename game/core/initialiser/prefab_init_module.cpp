// PrefabInitModule: copies of the listed templates under the start-up object.
#include "game/core/initialiser/prefab_init_module.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/initialiser/initialiser.h"

// Turns a list of templates from the data file into live children of the start-up object, one copy
// per usable entry in list order.
PrefabInitModule::PrefabInitModule() { moduleName = "Custom Prefab Initialization"; }

void PrefabInitModule::Reflect(engine::TypeBuilder<PrefabInitModule>& t) {
  t.Base<InitModule>().Field("prefabs", &PrefabInitModule::prefabs);
}

void PrefabInitModule::CreateComponent(Initialiser* initialiser) {
  // Without a start-up component the copies are still made, but get no parent here.
  engine::Transform* parent = initialiser ? &initialiser->transform() : nullptr;
  for (const engine::Ref<engine::GameObject>& prefab : prefabs) {
    const engine::GameObject* original = prefab.Get();
    // Stepping over an empty entry keeps one bad reference from costing the copies after it.
    if (!original) {
      engine::Log::Error("[Initialiser]: Custom prefab can't be null!");
      continue;
    }
    engine::GameObject* copy = engine::Object::Instantiate(original);
    if (copy && parent) copy->transform().SetParent(parent, true);
  }
}

ENGINE_REGISTER_TYPE(PrefabInitModule);
