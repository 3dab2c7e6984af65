// CharacterSkinProduct: a car colour pack in the store.
#pragma once

#include "game/frontend/store/store_product.h"
#include "game/gameplay/level/color_pack.h"

class CharacterSkinProduct : public StoreProduct {
  ENGINE_OBJECT(CharacterSkinProduct)

 public:
  static void Reflect(engine::TypeBuilder<CharacterSkinProduct>& t);
  CharacterSkinProduct() { type = StoreProductType::CharacterSkin; }

  /// The cars' body colours while this skin is selected.
  const ColorPack& CarColors() const { return carColors; }

 private:
  ColorPack carColors;
};
