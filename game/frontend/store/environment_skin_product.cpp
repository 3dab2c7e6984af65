// EnvironmentSkinProduct: data-file fields.
#include "game/frontend/store/environment_skin_product.h"

#include "engine/core/field_codec.h"

// Reflects just the fields of StoreProduct; the kind comes from the constructor, not from data.
void EnvironmentSkinProduct::Reflect(engine::TypeBuilder<EnvironmentSkinProduct>& t) { t.Base<StoreProduct>(); }

ENGINE_REGISTER_TYPE(EnvironmentSkinProduct);
