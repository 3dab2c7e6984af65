// InitModule: the field every module kind shares.
#include "game/core/initialiser/init_module.h"

#include "engine/core/field_codec.h"

void InitModule::Reflect(engine::TypeBuilder<InitModule>& t) { t.Field("moduleName", &InitModule::moduleName); }
