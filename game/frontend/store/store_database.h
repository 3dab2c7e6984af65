// StoreDatabase: every store product in its fixed order.
// TODO(store products): the prices and the coins for a rewarded video.
#pragma once

#include <vector>

#include "engine/core/asset.h"

class StoreProduct;

class StoreDatabase : public engine::Asset {
  ENGINE_OBJECT(StoreDatabase)

 public:
  static void Reflect(engine::TypeBuilder<StoreDatabase>& t);

  const std::vector<StoreProduct*>& Products() const { return products; }

 private:
  std::vector<StoreProduct*> products;
};
