// StoreController: the store's model: which product of each kind is selected.
// TODO(store controller): unlocking, buying, the selection event and the
// save file "StoreData.dat"; so far the selection lives in memory only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frontend/store/store_product_type.h"
#include "game/frontend/store/store_save_data.h"

class StoreDatabase;
class StoreProduct;

class StoreController : public engine::Component {
  ENGINE_OBJECT(StoreController)

 public:
  static void Reflect(engine::TypeBuilder<StoreController>& t);

  static inline engine::Ref<StoreController> instance;
  static inline StoreSaveData savedData;

  void Awake() override;

  static StoreDatabase* Database();
  /// The first product with this id; none logs "Product with id: <id> is not
  /// found." and gives the first product (null with no database).
  static StoreProduct* GetProduct(int id);
  static StoreProduct* GetSelectedProduct(StoreProductType type);
  static int GetSelectedProductSkinID(StoreProductType type);
  static void SetSelectedProductSkinID(StoreProductType type, int id);
  /// The id of the first product of `type` in the database; 0 when none.
  static int GetDefaultProductId(StoreProductType type);

  StoreDatabase* storeDatabase = nullptr;
};
