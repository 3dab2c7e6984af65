// PoolSettings: constructors and chaining setters.
#include "game/core/pool/pool_settings.h"

#include <utility>

using namespace engine;

namespace {

// Builds and edits the description that PoolManager::AddPool turns into a Pool. Constructors and
// setters store what they are given without checking it, and each setter returns the same object
// so calls can be chained. Containers arrive as transforms but are held as references to their
// game objects; ContainerRef converts them and maps null to an empty reference, which means the
// scene root.
Ref<GameObject> ContainerRef(Transform* container) {
  return Ref<GameObject>(container ? container->gameObject() : nullptr);
}

}  // namespace

PoolSettings::PoolSettings(std::string name_, GameObject* singlePoolPrefab_, int size_, bool willGrow,
                           Transform* objectsContainer_)
    : name(std::move(name_)),
      type(Pool::PoolType::Single),
      singlePoolPrefab(singlePoolPrefab_),
      size(size_),
      autoSizeIncrement(willGrow),
      objectsContainer(ContainerRef(objectsContainer_)) {}

// Leaves singlePoolPrefab empty, as the single constructor leaves the multi list empty.
PoolSettings::PoolSettings(std::string name_, std::vector<Pool::MultiPoolPrefab> multiPoolPrefabsList_, int size_,
                           bool willGrow, Transform* objectsContainer_)
    : name(std::move(name_)),
      type(Pool::PoolType::Multi),
      multiPoolPrefabsList(std::move(multiPoolPrefabsList_)),
      size(size_),
      autoSizeIncrement(willGrow),
      objectsContainer(ContainerRef(objectsContainer_)) {}

// Copies the single template and the multi list whatever the type is. The name comes along too, so
// AddPool refuses the result while the origin is registered, unless SetName changes it first.
PoolSettings::PoolSettings(const Pool& origin)
    : name(origin.Name()),
      type(origin.Type()),
      singlePoolPrefab(origin.SinglePoolPrefab()),
      size(origin.Size()),
      autoSizeIncrement(origin.AutoSizeIncrement()),
      objectsContainer(ContainerRef(origin.ObjectsContainer())) {
  multiPoolPrefabsList.reserve(origin.MultiPoolPrefabsAmount());
  for (int i = 0; i < origin.MultiPoolPrefabsAmount(); ++i)
    multiPoolPrefabsList.push_back(origin.MultiPoolPrefabByIndex(i));
}

PoolSettings& PoolSettings::SetName(std::string value) {
  name = std::move(value);
  return *this;
}

PoolSettings& PoolSettings::SetType(Pool::PoolType value) {
  // Changes the type alone; templates set for the other type stay stored.
  type = value;
  return *this;
}

PoolSettings& PoolSettings::SetSinglePrefab(GameObject* value) {
  singlePoolPrefab = Ref<GameObject>(value);
  return *this;
}

PoolSettings& PoolSettings::SetMultiPrefabsList(std::vector<Pool::MultiPoolPrefab> value) {
  multiPoolPrefabsList = std::move(value);
  return *this;
}

PoolSettings& PoolSettings::SetSize(int value) {
  size = value;
  return *this;
}

PoolSettings& PoolSettings::SetAutoSizeIncrement(bool value) {
  autoSizeIncrement = value;
  return *this;
}

PoolSettings& PoolSettings::SetObjectsContainer(Transform* value) {
  objectsContainer = ContainerRef(value);
  return *this;
}

PoolSettings& PoolSettings::Reset() {
  name.clear();
  type = Pool::PoolType::Single;
  singlePoolPrefab.Reset();
  multiPoolPrefabsList = {};
  // The values here repeat the member initialisers in the header, which the default constructor
  // uses, so a changed default must be changed in both places.
  size = 10;
  autoSizeIncrement = true;
  objectsContainer.Reset();
  return *this;
}
