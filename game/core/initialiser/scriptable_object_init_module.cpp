// ScriptableObjectInitModule: Init of the listed data assets.
#include "game/core/initialiser/scriptable_object_init_module.h"

#include "engine/core/asset_database.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "game/core/initialiser/i_initialized.h"

// A field holding any data asset. The engine's asset codec names the
// field's class in its error line, which the Asset base has none of, so
// this list gets its own: an asset name, an inline {"type": ...} object, or
// null for a missing entry.
namespace engine {
template <>
struct FieldCodec<Asset*> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& value, Asset*& out, LoadContext& ctx) {
    bool ok = true;
    out = detail::ResolveAssetRef(value, ctx, ok);
    return ok;
  }
};
}  // namespace engine

ScriptableObjectInitModule::ScriptableObjectInitModule() { moduleName = "Scriptable Object Initialization"; }

void ScriptableObjectInitModule::Reflect(engine::TypeBuilder<ScriptableObjectInitModule>& t) {
  t.Base<InitModule>().Field("initObjects", &ScriptableObjectInitModule::initObjects);
}

void ScriptableObjectInitModule::CreateComponent(Initialiser* /*initialiser*/) {
  for (engine::Asset* asset : initObjects) {
    if (!asset) {
      engine::Log::Error("[Initialiser]: Scriptable object can't be null!");
      continue;
    }
    if (auto* initialized = dynamic_cast<IInitialized*>(asset)) {
      initialized->Init();
    } else {
      engine::Log::Error("[Initialiser]: Object " + asset->name() + " should implement IInitialized interface!");
    }
  }
}

ENGINE_REGISTER_TYPE(ScriptableObjectInitModule);
