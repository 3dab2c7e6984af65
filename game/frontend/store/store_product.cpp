// StoreProduct: data-file fields.
#include "game/frontend/store/store_product.h"

#include "engine/core/field_codec.h"

void StoreProduct::Reflect(engine::TypeBuilder<StoreProduct>& t) {
  // The kind is set by each product class's constructor: in data files the
  // "type" key names the class.
  t.Field("id", &StoreProduct::id).Field("skinPrefab", &StoreProduct::skinPrefab);
}

ENGINE_REGISTER_TYPE(StoreProduct);
