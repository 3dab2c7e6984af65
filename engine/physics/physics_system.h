// PhysicsSystem: the engine system behind Physics. It keeps every joined
// collider in a slot, moves their boxes to their transforms, finds the pairs
// that overlap after each fixed step and delivers the enter events, and
// answers ray casts and box queries.
//
// Detection (OnFixedStep, after every component's FixedUpdate of the step):
//   1. every joined collider's box is read from its transform as it is now,
//      teleports included; a collider whose object is awaiting destruction,
//      or whose placement is not finite, takes no part;
//   2. a pair overlaps when its layers interact and the boxes interpenetrate
//      deeper than the penetration epsilon (touching is not overlapping);
//   3. a pair enters when it overlaps now and did not at the previous
//      detection. Enters are collected first and delivered afterwards, all
//      trigger enters, then all contact enters, each in slot order;
//   4. delivery re-checks before every call that both colliders are still
//      joined (a handler may deactivate or destroy one: it has then left its
//      pairs silently and gets nothing more); moves made by handlers do not
//      cancel the other events of the step, and are seen at the next detection.
//
// Event rules:
//   - trigger enter: either collider is a trigger (the other may be anything);
//     OnTriggerEnter(other) goes to every component of both objects;
//   - contact enter: neither is a trigger and at least one belongs to a
//     Rigidbody; OnCollisionEnter goes to every component of both objects;
//   - "both objects" means each collider's own object, and also its body's
//     object when the Rigidbody sits on a parent; components are called
//     whether or not they are enabled, in component order;
//   - two colliders of the same Rigidbody never interact.
//
// The fixed step allocates nothing once its lists have grown to the size of
// the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"
#include "engine/physics/box_contact.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/oriented_box.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class PhysicsSettings;
class Rigidbody;
struct Ray;
struct RaycastHit;

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  /// The system of the running engine, or null when physics is not installed.
  static PhysicsSystem* Current();

  // --- Colliders (Collider::OnEnable / OnDisable) ---------------------------------
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  /// Joined colliders.
  int colliderCount() const { return static_cast<int>(slots_.size() - freeSlots_.size()); }

  // --- Configuration ---------------------------------------------------------------
  /// Resets the layer matrix and the epsilon, then applies `settings` (null: defaults),
  /// logging and skipping bad entries.
  void ApplySettings(const PhysicsSettings* settings);
  CollisionMatrix& matrix() { return matrix_; }
  float penetrationEpsilon() const { return epsilon_; }

  // --- Frame -------------------------------------------------------------------------
  void OnFixedStep() override;

  // --- Queries (see Physics) -----------------------------------------------------------
  void SyncTransforms();
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                 std::vector<Collider*>& out);
  bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask);

 private:
  struct Slot {
    Ref<Collider> collider;
    Collider* raw = nullptr;   ///< valid while joined and alive
    uint32_t serial = 0;       ///< which joining this is; 0 when the slot is free
    OrientedBox box;
    // The placement the box was built from, to skip rebuilding boxes that did not move.
    Vector3 placedCenter, placedHalf;
    Quaternion placedRotation;
    bool placed = false;
    bool finite = false;
    int layer = 0;
    bool isTrigger = false;
    bool live = false;         ///< takes part in this detection or query
    bool warnedNotFinite = false;
  };
  struct Overlap {
    uint64_t key;              ///< (a << 32) | b with a < b
    BoxContact contact;        ///< B = slot b
  };
  struct PendingEvent {
    int a, b;
    uint32_t serialA, serialB;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger;
    int overlap;               ///< index into current_
  };

  static uint64_t Key(int a, int b) { return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b); }
  /// Reads a slot's collider (layer, trigger flag, world box); true when the box moved.
  bool ReadSlot(Slot& s);
  void TestPair(int a, int b);
  void CollectEnters();
  void Deliver();
  bool StillJoined(int slot, uint32_t serial) const;
  bool StillPaired(const PendingEvent& e) const;
  void DeliverTrigger(const PendingEvent& e);
  void DeliverContact(const PendingEvent& e);
  /// Snapshots the components that hear about `collider` (its object, then its body's).
  void GatherReceivers(Collider* collider, Rigidbody* body);
  bool InMask(const Slot& s, int layerMask) const;

  BulletWorld bullet_;
  CollisionMatrix matrix_;
  float epsilon_;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  uint32_t nextSerial_ = 1;
  // Per-detection lists, kept to reuse their storage.
  std::vector<BulletWorld::SlotPair> candidates_;
  std::vector<Overlap> current_;
  std::vector<uint64_t> previous_;  ///< sorted keys of the last detection's overlaps
  std::vector<PendingEvent> events_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace engine
