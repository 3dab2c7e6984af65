// LevelObjectsSpawner: layout from the pools, the goal counters and preview,
// and the pop routines.
#include "game/gameplay/spawner/level_objects_spawner.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/audio/game_audio_controller.h"
#include "game/core/pool/pool.h"
#include "game/core/tween/tween.h"
#include "game/frontend/store/character_skin_product.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/color_pack.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "game/gameplay/spawner/level_pool_handler.h"

using namespace engine;

namespace {

/// Layer of the goal previews (rendered by the in-game screen's camera only).
constexpr int kPreviewLayer = 13;
/// Goal kinds the preview has slots for ("Pan1" to "Pan3").
constexpr int kPreviewSlots = 3;

/// Tells the listener, then plays the pop sound (the audio controller drops calls
/// that come too close together).
void PlayBounceSound(bool hide, float pitch) {
  if (LevelObjectsSpawner::onBounceSound) LevelObjectsSpawner::onBounceSound(hide, pitch);
  if (hide) GameAudioController::PlayBounceHide(pitch);
  else GameAudioController::PlayBounceSpawn(pitch);
}

// --- Running pops ------------------------------------------------------------------------------
// The scale animation each popping object is in, so that an object laid out or
// popped again does not keep an older pop fighting over its scale (tweens
// outlive deactivation, and a pooled object can be handed out mid-pop).

struct RunningPop {
  // A reference that can go empty, since the object may be destroyed while its pop is still
  // listed.
  Ref<GameObject> object;
  std::shared_ptr<TweenCase> tween;
};
std::vector<RunningPop> runningPops;

// Stops the object's pop wherever it stands and leaves the scale as it is, so the caller must set
// or animate the scale next. Entries are emptied, not erased, which keeps the loop valid; the next
// TrackPop removes them.
void KillPops(const GameObject* object) {
  for (RunningPop& pop : runningPops) {
    if (!(pop.object == object) || !pop.tween) continue;
    if (pop.tween->isActive) pop.tween->Kill();
    pop.tween.reset();
  }
}

// Drops ended, killed and orphaned entries before adding the new one. It does not stop an older
// pop of the same object: PopIn and PopOut call KillPops first for that.
void TrackPop(GameObject* object, std::shared_ptr<TweenCase> tween) {
  std::erase_if(runningPops, [](const RunningPop& p) { return !p.tween || !p.tween->isActive || !p.object; });
  runningPops.push_back({Ref<GameObject>(object), std::move(tween)});
}

/// Scale to 0.5 in 0.15 s, then to 1 in 0.35 s with BackOut.
void PopIn(GameObject* object) {
  KillPops(object);
  Ref<GameObject> ref(object);
  auto first = TweenExtensions::DOScale(&object->transform(), 0.5f, 0.15f);
  // The callback holds a Ref because the object may be destroyed during the first 0.15 s. The
  // second tween is tracked as well, so KillPops can stop a pop in either half. Both halves
  // together take 0.5 s, the same time the sequences add to their closing waits.
  first->OnComplete(Tween::TweenCallback(object, [ref] {
    if (GameObject* o = ref.Get())
      TrackPop(o, TweenExtensions::DOScale(&o->transform(), 1.0f, 0.35f)->SetEasing(Ease::Type::BackOut));
  }));
  TrackPop(object, std::move(first));
}

/// Scale to 0.5 in 0.35 s with BackIn, then to 0 in 0.15 s; then back in the
/// pool at scale one, disabled.
template <class C>
void PopOut(C* component) {
  // C needs gameObject(), transform() and Disable(), which both the cars and the obstacles have.
  // The component is held by Ref through both halves, so an object destroyed midway ends the chain
  // quietly.
  GameObject* object = component->gameObject();
  KillPops(object);
  Ref<C> ref(component);
  auto first = TweenExtensions::DOScale(&object->transform(), 0.5f, 0.35f)->SetEasing(Ease::Type::BackIn);
  first->OnComplete(Tween::TweenCallback(object, [ref] {
    C* c = ref.Get();
    if (!c) return;
    auto second = TweenExtensions::DOScale(&c->transform(), 0.0f, 0.15f);
    second->OnComplete(Tween::TweenCallback(c, [ref] {
      C* done = ref.Get();
      if (!done) return;
      // Deactivated before the scale goes back to one, so the object does not flash at full size.
      // The scale must be restored here because the pool may hand this object out again.
      done->gameObject()->SetActive(false);
      done->transform().SetLocalScale(Vector3::One());
      done->Disable();
    }));
    TrackPop(c->gameObject(), std::move(second));
  }));
  TrackPop(object, std::move(first));
}

/// One pop sequence: a snapshot of a live list taken when the sequence starts,
/// the layout it belongs to, and its spacing.
template <class C>
struct Sequence {
  // Members are initialised in the order they are declared, so count must stay declared before
  // spacing, which is computed from it.
  Sequence(const std::vector<Ref<C>>& list, uint64_t layoutNow)
      : walked(list), layout(layoutNow), count(static_cast<int>(list.size())),
        spacing(LevelObjectsSpawner::Spacing(count)) {}

  /// Pops object `index` in (or out) with its rising sound, unless a new layout
  /// (`layoutNow`, listing `list`) took it over or sent it back to its pool.
  void Pop(int index, bool hide, uint64_t layoutNow, const std::vector<Ref<C>>& list) const {
    C* item = walked[static_cast<size_t>(index)].Get();
    if (!item) return;
    // With the layout unchanged the item is popped without further checks. After a new layout, an
    // inactive item has already gone back to its pool and a listed one belongs to the new level.
    // An item that is active but unlisted is a leftover of the old level and still gets its pop.
    if (layoutNow != layout) {
      if (!item->gameObject()->activeSelf()) return;
      if (std::find(list.begin(), list.end(), Ref<C>(item)) != list.end()) return;
    }
    if (hide) PopOut(item);
    else PopIn(item->gameObject());
    PlayBounceSound(hide, LevelObjectsSpawner::Pitch(index, count));
  }

  // A copy, because the live list can be cleared or lose entries while the sequence waits between
  // pops.
  std::vector<Ref<C>> walked;
  uint64_t layout;
  int count;
  float spacing;
};

/// A descendant of `root` by name, inactive ones included.
GameObject* FindBelow(GameObject* root, std::string_view name) {
  // Depth first, returning the first match; root itself is not tested. An object that is no longer
  // alive is skipped with everything below it, so nothing is found inside a preview copy that was
  // just destroyed.
  for (Transform* child : root->transform().children()) {
    GameObject* o = child->gameObject();
    if (!o->IsAlive()) continue;
    if (o->name() == name) return o;
    if (GameObject* found = FindBelow(o, name)) return found;
  }
  return nullptr;
}

// Gives a pointer into the map, or nullptr when the key is absent. The pointer holds only until
// the vector next changes.
template <class T>
const T* FindValue(const std::vector<std::pair<Ref<GameObject>, T>>& map, const GameObject* key) {
  for (const auto& [k, v] : map)
    if (k == key) return &v;
  return nullptr;
}

// --- Goal preview --------------------------------------------------------------------------

/// The last level's previews go: every label under the panel off, every car copy destroyed.
void ClearGoalPreviews(GameObject* panel) {
  std::vector<ui::Text*> labels;
  panel->GetComponentsInChildren<ui::Text>(labels, true);
  for (ui::Text* label : labels) label->SetEnabled(false);
  // The copies are gathered first and destroyed afterwards, so the hierarchy is not walked while
  // it changes.
  std::vector<MovableController*> previews;
  panel->GetComponentsInChildren<MovableController>(previews, true);
  for (MovableController* preview : previews) Object::Destroy(preview->gameObject());
}

/// The copy and all below it go to the previews' layer.
void MoveToPreviewLayer(GameObject* copy) {
  // A layer belongs to one object and is not inherited by its children, so each one below the copy
  // has to be visited.
  std::vector<Transform*> stack{&copy->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->SetLayer(kPreviewLayer);
    for (Transform* child : t->children()) stack.push_back(child);
  }
}

/// Slot `k`: shown, a copy of the kind's model in its colour, fitted to the
/// car's length, and the counter "0/<count>".
void FillGoalPreview(GameObject* panel, int k, GameObject* model, int count) {
  const std::string slot = std::to_string(k);
  if (GameObject* pan = FindBelow(panel, "Pan" + slot)) pan->SetActive(true);
  GameObject* holder = FindBelow(panel, "Car" + slot + "F");
  // Without a model or a holder there is no copy, but the counter label below is still filled in.
  GameObject* copy = model && holder ? Object::Instantiate(model, &holder->transform()) : nullptr;
  if (copy) {
    if (auto* car = copy->GetComponent<MovableController>())
      if (const Color* colour = FindValue(LevelObjectsSpawner::CarsColor, model)) car->SetBodyColor(*colour);
    const auto* box = copy->GetComponent<BoxCollider>();
    const float length = box ? box->size.z : 0.0f;
    if (length > 0.0f) {
      // The scale goes on the holder, not on the copy, and makes length times scale 160 for every
      // car: a box 4 long gets 40 / (0.25 * 4) = 40, and one 8 long gets 20. A zero length would
      // divide by zero, hence the test above.
      const float scale = 40.0f / (0.25f * length);
      holder->transform().SetLocalScale(Vector3(scale, scale, scale));
    } else {
      Log::Error("LevelObjectsSpawner: car template \"" + model->name() +
                 "\" has no box collider with a length; its goal preview keeps its size");
    }
    MoveToPreviewLayer(copy);
  }
  if (GameObject* text = FindBelow(panel, "Car" + slot + "F_text")) {
    if (auto* label = text->GetComponent<ui::Text>()) {
      label->SetEnabled(true);
      label->SetText("0/" + std::to_string(count));
    }
  }
  Log::Info(" " + slot + " " + (model ? model->name() : std::string("<none>")) + "  v " + std::to_string(count));
}

/// The preview's background fits one, two or three kinds; any other number hides it.
void SizePreviewBackground(int kinds) {
  GameObject* background = GameObject::Find("CarslCanvasBackground");
  if (!background) return;
  // Undoes the zero scale that a level without a drawable number of kinds may have left behind.
  background->transform().SetLocalScale(Vector3::One());
  static constexpr float kHeights[] = {240.0f, 426.0f, 615.0f};
  if (kinds < 1 || kinds > kPreviewSlots) {
    background->transform().SetLocalScale(Vector3::Zero());
    return;
  }
  // kinds is 1 to 3 here, so the index stays inside the table: two kinds read kHeights[1], which
  // is 426.
  if (auto* rect = background->GetComponent<ui::RectTransform>())
    rect->SetSizeDelta({205.0f, kHeights[kinds - 1]});
}

}  // namespace

void LevelObjectsSpawner::Awake() {
  movables.clear();
  obstacles.clear();
  runningPops.clear();  // the previous scene's objects are gone
}

// The index follows the level's record order, but records that could not be spawned are missing
// and RemoveCar closes gaps: once car 0 is removed, the former car 1 answers to index 0. A bad
// index or a destroyed car gives nullptr.
MovableController* LevelObjectsSpawner::GetCar(int index) {
  if (index < 0 || index >= MovablesCount()) return nullptr;
  return movables[static_cast<size_t>(index)].Get();
}

ObstacleController* LevelObjectsSpawner::GetObstacle(int index) {
  if (index < 0 || index >= ObstaclesCount()) return nullptr;
  return obstacles[static_cast<size_t>(index)].Get();
}

// Larger layouts pop faster, so the whole sequence stays short: 4 objects take 4 * 0.05 = 0.2 s, 9
// take 0.27 s and 20 take 0.32 s.
float LevelObjectsSpawner::Spacing(int count) { return count < 5 ? 0.05f : (count < 10 ? 0.03f : 0.016f); }

float LevelObjectsSpawner::Pitch(int index, int count) {
  // The pitch climbs from 0.75 towards 1.25 without reaching it: with 10 objects, index 5 gives
  // 1.0 and index 9 gives 1.2. A count of zero must not reach the division.
  return count > 0 ? 0.75f + 0.5f * static_cast<float>(index) / static_cast<float>(count) : 0.75f;
}

// --- Layout ------------------------------------------------------------------------------------

void LevelObjectsSpawner::SpawnObstacles(bool scaled) {
  obstacles.clear();
  // Raised before the level check, so a sequence still running over the old obstacles notices the
  // change even when nothing gets laid out. Clearing the list drops references only; it does not
  // deactivate the old objects.
  ++obstaclesLayout;
  const Level* level = LevelController::CurrentLevel();
  if (!level) {
    Log::Error("LevelObjectsSpawner: no level laid out to take obstacles from");
    return;
  }
  for (int i = 0; i < level->ObstaclesCount(); ++i) {
    const ObstacleData record = level->GetObstacle(i);
    std::shared_ptr<Pool> pool = LevelPoolHandler::GetObstaclePool(record.Obstacle());
    GameObject* object = pool ? pool->GetPooledObject(true) : nullptr;
    if (!object) continue;
    // A pop-out left running would go on to shrink and deactivate the obstacle just laid out.
    KillPops(object);
    auto* obstacle = object->GetComponent<ObstacleController>();
    if (!obstacle) {
      Log::Error("LevelObjectsSpawner: obstacle template \"" + object->name() +
                 "\" has no ObstacleController; obstacle " + std::to_string(i) + " is left out");
      object->SetActive(false);
      continue;
    }
    // Init places the obstacle at full scale, whatever scale its last pop left. Only then is it
    // set to zero for a bounce, from which PopIn grows it.
    object->transform().SetLocalScale(Vector3::One());
    obstacle->Init(record);
    object->transform().SetLocalScale(scaled ? Vector3::One() : Vector3::Zero());
    obstacles.push_back(obstacle);
  }
}

// Lays out the cars and derives the level's goal from them. Cars with finish() are grouped by
// model in order of first appearance, which also decides their preview slot: finishing cars A, B,
// A give CarsFinish (A, 2), (B, 1) and a FinishCount of 3.
void LevelObjectsSpawner::SpawnCars(bool scaled) {
  movables.clear();
  CarsFinish.clear();
  CarsColor.clear();
  FinishCount = 0;
  FinishCountRestart = 0;
  ++carsLayout;
  const Level* level = LevelController::CurrentLevel();
  if (!level) {
    Log::Error("LevelObjectsSpawner: no level laid out to take cars from");
    return;
  }
  for (int i = 0; i < level->MovableObjectsCount(); ++i) {
    const MovableObjectData record = level->GetMovableObject(i);
    std::shared_ptr<Pool> pool = LevelPoolHandler::GetMovablePool(record.MovableObject());
    GameObject* object = pool ? pool->GetPooledObject(true) : nullptr;
    if (!object) continue;
    KillPops(object);
    auto* car = object->GetComponent<MovableController>();
    if (!car) {
      Log::Error("LevelObjectsSpawner: car template \"" + object->name() + "\" has no MovableController; car " +
                 std::to_string(i) + " is left out");
      object->SetActive(false);
      continue;
    }
    car->Init(record);
    object->transform().SetLocalScale(scaled ? Vector3::One() : Vector3::Zero());
    if (car->finish()) {
      ++FinishCount;
      ++FinishCountRestart;
      GameObject* model = record.MovableObject()->MovablePrefab();
      auto kind = std::find_if(CarsFinish.begin(), CarsFinish.end(), [&](const auto& e) { return e.first == model; });
      if (kind == CarsFinish.end()) CarsFinish.emplace_back(model, 1);
      else ++kind->second;
      auto colour = std::find_if(CarsColor.begin(), CarsColor.end(), [&](const auto& e) { return e.first == model; });
      // One colour is kept per model, so when several finishing cars share a model the last
      // record's colour is the one its preview shows.
      if (colour == CarsColor.end()) CarsColor.emplace_back(model, record.Color());
      else colour->second = record.Color();
    }
    movables.push_back(car);
  }
  // With no finishing car in the level, every car laid out counts towards the goal. RemoveCar and
  // RemoveCarCoin test the same empty list, so it must stay unchanged until the next layout.
  if (CarsFinish.empty()) {
    FinishCount = MovablesCount();
    FinishCountRestart = MovablesCount();
  }
  // Comes last because the preview reads CarsFinish and CarsColor.
  BuildGoalPreview();
}

void LevelObjectsSpawner::BuildGoalPreview() {
  if (GameObject* panel = GameObject::Find("CarsPanel")) {
    ClearGoalPreviews(panel);
    // Kinds beyond the third still count towards the goal but get no slot.
    const int kinds = std::min(static_cast<int>(CarsFinish.size()), kPreviewSlots);
    for (int k = 1; k <= kinds; ++k) {
      const auto& [model, count] = CarsFinish[static_cast<size_t>(k - 1)];
      FillGoalPreview(panel, k, model.Get(), count);
    }
  }
  // Gets the unclamped number, so four kinds fill three slots and hide the background.
  SizePreviewBackground(static_cast<int>(CarsFinish.size()));
}

// --- Pop routines ------------------------------------------------------------------------------

// Each sequence pops its objects one spacing apart; the waits after a sequence
// count the objects listed when the wait starts.

Routine LevelObjectsSpawner::SpawnBounceCars() {
  SpawnCars(false);
  // Must follow SpawnCars, which fills the list at scale zero and raises carsLayout; a snapshot
  // taken earlier would walk the previous cars.
  const Sequence<MovableController> cars(movables, carsLayout);
  for (int i = 0; i < cars.count; ++i) {
    cars.Pop(i, false, carsLayout, movables);
    co_await WaitForSeconds(cars.spacing);
  }
  // The extra 0.5 s lets the last pop finish. With 8 cars still listed the wait is 0.03 * 8 + 0.5
  // = 0.74 s.
  co_await WaitForSeconds(cars.spacing * static_cast<float>(MovablesCount()) + 0.5f);
}

Routine LevelObjectsSpawner::SpawnBounceObstacles() {
  SpawnObstacles(false);
  const Sequence<ObstacleController> items(obstacles, obstaclesLayout);
  // Ends one spacing after the last pop starts, without a closing wait, so the final obstacles are
  // still growing when the routine returns.
  for (int i = 0; i < items.count; ++i) {
    items.Pop(i, false, obstaclesLayout, obstacles);
    co_await WaitForSeconds(items.spacing);
  }
}

Routine LevelObjectsSpawner::SpawnBounceCarsandObstacles() {
  SpawnObstacles(false);
  const Sequence<ObstacleController> items(obstacles, obstaclesLayout);
  for (int i = 0; i < items.count; ++i) {
    items.Pop(i, false, obstaclesLayout, obstacles);
    co_await WaitForSeconds(items.spacing);
  }
  // The cars are laid out only after the obstacle sequence, so until then the car list, the goal
  // counters and the preview are still the earlier ones.
  SpawnCars(false);
  const Sequence<MovableController> cars(movables, carsLayout);
  for (int i = 0; i < cars.count; ++i) {
    cars.Pop(i, false, carsLayout, movables);
    co_await WaitForSeconds(cars.spacing);
  }
  co_await WaitForSeconds(cars.spacing * static_cast<float>(MovablesCount()) + 0.5f);
}

Routine LevelObjectsSpawner::HideBounceCars() {
  // Hiding does not raise the layout number, so a difference found later means that SpawnCars ran
  // during one of the waits.
  const Sequence<MovableController> cars(movables, carsLayout);
  for (int i = 0; i < cars.count; ++i) {
    cars.Pop(i, true, carsLayout, movables);
    co_await WaitForSeconds(cars.spacing);
  }
  co_await WaitForSeconds(cars.spacing * static_cast<float>(MovablesCount()) + 0.5f);
  // After a new layout the list is the new level's: leave it.
  if (cars.layout == carsLayout) movables.clear();
}

Routine LevelObjectsSpawner::HideBounceObstacles() {
  const Sequence<ObstacleController> items(obstacles, obstaclesLayout);
  for (int i = 0; i < items.count; ++i) {
    items.Pop(i, true, obstaclesLayout, obstacles);
    co_await WaitForSeconds(items.spacing);
  }
  co_await WaitForSeconds(items.spacing * static_cast<float>(ObstaclesCount()) + 0.5f);
  // After a new layout the pools hand out the new level's obstacles: leave them.
  if (items.layout != obstaclesLayout) co_return;
  // Reached only after the closing wait, when the last pop-out has had its 0.5 s. Returning the
  // obstacles sooner would cut into pops still on screen.
  obstacles.clear();
  LevelPoolHandler::ReturnObstaclesToPool();
}

Routine LevelObjectsSpawner::HideBounceCarsandObstacles() {
  const Sequence<MovableController> cars(movables, carsLayout);
  for (int i = 0; i < cars.count; ++i) {
    cars.Pop(i, true, carsLayout, movables);
    co_await WaitForSeconds(cars.spacing);
  }
  // No closing wait comes before this, so the last cars are still shrinking. Their pop-outs hold
  // their own references and finish without the list.
  if (cars.layout == carsLayout) movables.clear();
  const Sequence<ObstacleController> items(obstacles, obstaclesLayout);
  for (int i = 0; i < items.count; ++i) {
    items.Pop(i, true, obstaclesLayout, obstacles);
    co_await WaitForSeconds(items.spacing);
  }
  // This one wait also covers the last cars, whose pop-outs began before the obstacles' sequence.
  co_await WaitForSeconds(items.spacing * static_cast<float>(ObstaclesCount()) + 0.5f);
  if (items.layout != obstaclesLayout) co_return;
  obstacles.clear();
  LevelPoolHandler::ReturnObstaclesToPool();
}

// --- Counting and the listed cars -------------------------------------------------------------

void LevelObjectsSpawner::RemoveCar(MovableController* car) {
  if (!car) return;
  // Being listed is what makes a car countable. It is erased below on the first call, so a
  // repeated call ends in the warning and the goal is not lowered twice.
  auto it = std::find(movables.begin(), movables.end(), Ref<MovableController>(car));
  if (it == movables.end()) {
    Log::Warning("LevelObjectsSpawner: car \"" + car->gameObject()->name() +
                 "\" is not listed (already counted); not counted again");
    return;
  }
  movables.erase(it);
  car->Disable();
  // finish() is read after Disable, so Disable must leave it unchanged. With two finishing cars
  // among seven, FinishCount starts at 2 and removing a plain car leaves it there; with none, each
  // removal lowers it.
  if (car->finish()) --FinishCount;
  if (CarsFinish.empty()) --FinishCount;
}

// Lowers the second counter by the same rule as RemoveCar but leaves the list alone. Nothing here
// remembers the car, so each call for it subtracts again.
void LevelObjectsSpawner::RemoveCarCoin(MovableController* car) {
  if (!car) return;
  if (car->finish()) --FinishCountRestart;
  if (CarsFinish.empty()) --FinishCountRestart;
}

void LevelObjectsSpawner::DisableMovables() {
  // Walks a copy, so a Disable that leads to a change of movables cannot break the loop. The cars
  // stay listed afterwards.
  const std::vector<Ref<MovableController>> listed = movables;
  for (const auto& ref : listed)
    if (MovableController* car = ref.Get()) car->Disable();
}

// Leaves the given car as the only one that can be interacted with, until ResetInteractables.
// Passing nullptr matches no car and so turns them all off.
void LevelObjectsSpawner::SetInteractables(MovableController* car) {
  for (const auto& ref : movables)
    if (MovableController* c = ref.Get()) c->SetInteractable(c == car);
}

void LevelObjectsSpawner::ResetInteractables() {
  for (const auto& ref : movables)
    if (MovableController* c = ref.Get()) c->SetInteractable(true);
}

void LevelObjectsSpawner::UpdateCarsSkin(CharacterSkinProduct* product) {
  if (!product) return;
  // The pack is handed over by address and remains part of the product.
  LevelController::SetCarColorPack(&product->CarColors());
  const ColorPack& pack = product->CarColors();
  // Each listed car draws its own colour, so two may match. CarsColor is not touched, so goal
  // previews already built keep their colours.
  for (const auto& ref : movables)
    if (MovableController* car = ref.Get()) car->SetBodyColor(pack.GetRandomBodyColor());
}

ENGINE_REGISTER_TYPE(LevelObjectsSpawner);
