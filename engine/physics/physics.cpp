// Physics: the static calls, forwarded to the running PhysicsSystem, and
// InstallPhysics.
#include "engine/physics/physics.h"

#include <filesystem>

#include "engine/core/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// Forwards the static calls to the current PhysicsSystem, looked up afresh each time, and falls
// back to a warning and a neutral result when there is none. InstallPhysics prepares that system
// in order: it registers the types, finds or adds the system, applies the settings asset, then
// takes in colliders that are already enabled.
constexpr const char* kSettingsName = "config/physics";

PhysicsSystem* System(const char* call) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) Log::Warning(std::string("Physics.") + call + ": physics is not installed; call InstallPhysics(engine) first");
  return s;
}

const PhysicsSettings* LoadSettings() {
  std::error_code ec;
  // A missing file is a normal setup and gives null without a message, so the error below is kept
  // for a file that exists but does not load as PhysicsSettings. Passing ec makes a failed check
  // count as missing instead of throwing.
  if (!std::filesystem::exists(AssetDatabase::Root() / (std::string(kSettingsName) + ".json"), ec)) return nullptr;
  auto* settings = dynamic_cast<PhysicsSettings*>(AssetDatabase::TryLoadAsset(kSettingsName));
  if (!settings)
    Log::Error(std::string("Physics settings \"") + kSettingsName +
               "\" are unreadable or not a PhysicsSettings asset; every layer interacts with every other");
  return settings;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  PhysicsSystem* s = System("Raycast");
  // Without a system the && stops early and hit keeps whatever the caller had in it.
  return s && s->Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        int layerMask, std::vector<Collider*>& out) {
  PhysicsSystem* s = System("OverlapBox");
  if (!s) {
    // Cleared here too, so a reused vector does not keep colliders from an earlier call.
    out.clear();
    return 0;
  }
  return s->OverlapBox(center, halfExtents, orientation, layerMask, out);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask) {
  PhysicsSystem* s = System("CheckBox");
  return s && s->CheckBox(center, halfExtents, orientation, layerMask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsSystem* s = System("IgnoreLayerCollision")) s->matrix().Ignore(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsSystem* s = System("GetIgnoreLayerCollision");
  // False also comes back when there is no system, so it does not prove that the layers interact.
  return s && s->matrix().IsIgnored(a, b);
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* s = System("SyncTransforms")) s->SyncTransforms();
}

float Physics::penetrationEpsilon() {
  PhysicsSystem* s = System("penetrationEpsilon");
  return s ? s->penetrationEpsilon() : PhysicsSettings::kDefaultPenetrationEpsilon;
}

void InstallPhysics(Engine& engine) {
  TypeRegistry::Register<Collider>();
  TypeRegistry::Register<BoxCollider>();
  TypeRegistry::Register<Rigidbody>();
  TypeRegistry::Register<PhysicsSettings>();
  PhysicsSystem* system = engine.GetSystem<PhysicsSystem>();
  // A repeated install reuses the existing system and applies the settings to it again.
  if (!system) system = &engine.AddSystem<PhysicsSystem>();
  system->ApplySettings(LoadSettings());
  // Colliders enabled before the system existed join now (Register ignores those already in).
  engine.GetWorld().ForEachObject([system](GameObject* o) {
    // The cast goes by dynamic type, so any Collider subclass is taken in. Disabled or inactive
    // ones are skipped here and join through OnEnable later.
    for (const auto& c : o->components())
      if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->isActiveAndEnabled())
        system->Register(*collider);
  });
}

}  // namespace engine
