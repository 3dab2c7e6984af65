// CharacterSkinProduct: data-file fields.
#include "game/frontend/store/character_skin_product.h"

#include "engine/core/field_codec.h"

// Adds the colour pack to the fields of StoreProduct, which the Base call brings in, so id and
// skinPrefab load too.
void CharacterSkinProduct::Reflect(engine::TypeBuilder<CharacterSkinProduct>& t) {
  t.Base<StoreProduct>().Field("carColors", &CharacterSkinProduct::carColors);
}

ENGINE_REGISTER_TYPE(CharacterSkinProduct);
