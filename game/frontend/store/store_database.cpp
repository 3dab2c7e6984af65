// StoreDatabase: data-file fields.
#include "game/frontend/store/store_database.h"

#include "engine/core/field_codec.h"
#include "game/frontend/store/store_product.h"

// Loads the product list from the data file; its order matters, since StoreController falls back
// to the front entry.
void StoreDatabase::Reflect(engine::TypeBuilder<StoreDatabase>& t) { t.Field("products", &StoreDatabase::products); }

ENGINE_REGISTER_TYPE(StoreDatabase);
