// StoreController: selection lookups.
#include "game/frontend/store/store_controller.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "game/frontend/store/store_database.h"
#include "game/frontend/store/store_product.h"

// Resolves the selected product of each kind by looking up an id from static save data in the
// database of the scene's instance. Awake publishes that instance; before then Database() gives
// null and the product lookups have nothing to search. The selected ids are static, so they can be
// read and set without an instance.
void StoreController::Reflect(engine::TypeBuilder<StoreController>& t) {
  t.ExecutionOrder(-10).Field("storeDatabase", &StoreController::storeDatabase);
}

void StoreController::Awake() { instance = this; }

StoreDatabase* StoreController::Database() {
  StoreController* self = instance.Get();
  return self ? self->storeDatabase : nullptr;
}

StoreProduct* StoreController::GetProduct(int id) {
  StoreDatabase* db = Database();
  // The empty check must come before front() below.
  if (!db || db->Products().empty()) return nullptr;
  for (StoreProduct* p : db->Products())
    if (p && p->ID() == id) return p;
  engine::Log::Error("Product with id: " + std::to_string(id) + " is not found.");
  return db->Products().front();
}

// The lookup matches the id alone, not the kind, so ids must not repeat across kinds.
StoreProduct* StoreController::GetSelectedProduct(StoreProductType type) {
  return GetProduct(GetSelectedProductSkinID(type));
}

int StoreController::GetSelectedProductSkinID(StoreProductType type) {
  return type == StoreProductType::CharacterSkin ? savedData.selectedCharacterSkinId
                                                 : savedData.selectedEnvironmentSkinId;
}

void StoreController::SetSelectedProductSkinID(StoreProductType type, int id) {
  if (type == StoreProductType::CharacterSkin) savedData.selectedCharacterSkinId = id;
  else savedData.selectedEnvironmentSkinId = id;
}

// First means database order, not lowest id. A product's id also defaults to 0, so a result of 0
// does not by itself tell a miss.
int StoreController::GetDefaultProductId(StoreProductType type) {
  StoreDatabase* db = Database();
  if (!db) return 0;
  for (StoreProduct* p : db->Products())
    if (p && p->Type() == type) return p->ID();
  return 0;
}

ENGINE_REGISTER_TYPE(StoreController);
