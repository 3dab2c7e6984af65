// StoreProduct: one item of the skins store (a data asset): its id, kind and,
// for an environment skin, the scenery template that replaces the current one.
// TODO(store products): icons, preview, background colour, page, behaviour,
// default flag, special fields and the virtual unlock operations.
#pragma once

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/frontend/store/store_product_type.h"

class StoreProduct : public engine::Asset {
  ENGINE_OBJECT(StoreProduct)

 public:
  static void Reflect(engine::TypeBuilder<StoreProduct>& t);

  int ID() const { return id; }
  StoreProductType Type() const { return type; }
  engine::GameObject* SkinPrefab() const { return skinPrefab.Get(); }

 protected:
  int id = 0;
  engine::Ref<engine::GameObject> skinPrefab;
  StoreProductType type = StoreProductType::CharacterSkin;
};
