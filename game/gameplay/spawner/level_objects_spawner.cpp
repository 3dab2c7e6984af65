// LevelObjectsSpawner: the live list, counting down, and the routines' timing.
#include "game/gameplay/spawner/level_objects_spawner.h"

#include <algorithm>

#include "game/frontend/store/character_skin_product.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/level_controller.h"

using namespace engine;

namespace {

/// Gap between two objects of a sequence of `n`.
float Spacing(int n) { return n < 5 ? 0.05f : (n < 10 ? 0.03f : 0.016f); }


}  // namespace

void LevelObjectsSpawner::Awake() { movables.clear(); }

MovableController* LevelObjectsSpawner::GetCar(int index) {
  if (index < 0 || index >= MovablesCount()) return nullptr;
  return movables[static_cast<size_t>(index)].Get();
}

void LevelObjectsSpawner::SpawnObstacles(bool /*scaled*/) {}
void LevelObjectsSpawner::SpawnCars(bool /*scaled*/) {}

Routine LevelObjectsSpawner::SpawnBounceCars() {
  SpawnCars(false);
  co_await WaitForSeconds(Spacing(MovablesCount()) * static_cast<float>(MovablesCount()) + 0.5f);
}

Routine LevelObjectsSpawner::SpawnBounceObstacles() {
  SpawnObstacles(false);
  co_return;
}

Routine LevelObjectsSpawner::SpawnBounceCarsandObstacles() {
  SpawnObstacles(false);
  SpawnCars(false);
  co_await WaitForSeconds(Spacing(MovablesCount()) * static_cast<float>(MovablesCount()) + 0.5f);
}

Routine LevelObjectsSpawner::HideBounceCars() {
  co_await WaitForSeconds(Spacing(MovablesCount()) * static_cast<float>(MovablesCount()) + 0.5f);
  movables.clear();
}

Routine LevelObjectsSpawner::HideBounceObstacles() { co_await WaitForSeconds(0.5f); }

Routine LevelObjectsSpawner::HideBounceCarsandObstacles() {
  movables.clear();
  co_await WaitForSeconds(0.5f);
}

void LevelObjectsSpawner::RemoveCar(MovableController* car) {
  if (!car) return;
  movables.erase(std::remove(movables.begin(), movables.end(), Ref<MovableController>(car)), movables.end());
  car->Disable();
  if (car->finish()) --FinishCount;
  if (CarsFinish.empty()) --FinishCount;
}

void LevelObjectsSpawner::DisableMovables() {
  std::vector<Ref<MovableController>> listed = movables;
  for (const auto& ref : listed)
    if (MovableController* car = ref.Get()) car->Disable();
}

void LevelObjectsSpawner::UpdateCarsSkin(CharacterSkinProduct* product) {
  if (!product) return;
  LevelController::SetCarColorPack(&product->CarColors());
}

ENGINE_REGISTER_TYPE(LevelObjectsSpawner);
