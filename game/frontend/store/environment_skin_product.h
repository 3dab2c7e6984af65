// EnvironmentSkinProduct: an environment skin in the store; its skinPrefab is
// the environment object of the skin. Ids start at 10.
#pragma once

#include "game/frontend/store/store_product.h"

class EnvironmentSkinProduct : public StoreProduct {
  ENGINE_OBJECT(EnvironmentSkinProduct)

 public:
  static void Reflect(engine::TypeBuilder<EnvironmentSkinProduct>& t);
  EnvironmentSkinProduct() { type = StoreProductType::EnvironmentSkin; }
};
