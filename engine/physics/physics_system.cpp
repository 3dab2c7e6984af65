// PhysicsSystem: the collider slots, detection and delivery of enter events,
// and the queries. The rules are in physics_system.h.
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Keeps one slot per joined collider and turns overlaps between slots into enter events and query
// answers. A slot's box is rebuilt by ReadSlot when its collider has moved, and SyncTransforms
// passes the new box on to bullet_, which supplies candidate pairs and the exact penetration test.
// Each fixed step filters the candidates into current_, compares their keys with previous_ to find
// new pairs, and only then calls handlers. Queries sync first and then walk the slots themselves,
// so they also see moves made since the last step. Slot indices tie slots_, bullet_ and the pair
// keys together, while serials tell successive users of one slot apart.
PhysicsSystem* gCurrent = nullptr;

// A typical lot: about a hundred colliders and a few hundred candidate pairs.
constexpr size_t kInitialSlots = 128;
constexpr size_t kInitialPairs = 512;
constexpr float kMaxPenetrationEpsilon = 0.1f;

}  // namespace

PhysicsSystem::PhysicsSystem() : epsilon_(PhysicsSettings::kDefaultPenetrationEpsilon) {
  gCurrent = this;
  slots_.reserve(kInitialSlots);
  freeSlots_.reserve(kInitialSlots);
  candidates_.reserve(kInitialPairs);
  current_.reserve(kInitialSlots);
  previous_.reserve(kInitialSlots);
  events_.reserve(kInitialSlots);
  receivers_.reserve(32);
}

PhysicsSystem::~PhysicsSystem() {
  // Colliders normally leave before the engine drops its systems; forget any that did not.
  for (Slot& s : slots_)
    if (Collider* c = s.collider.Get()) c->physicsSlot_ = -1;
  // A system created after this one has already taken over gCurrent and must stay current.
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() { return gCurrent; }

// --- Colliders ------------------------------------------------------------------------

void PhysicsSystem::Register(Collider& collider) {
  // A collider that already holds a slot keeps it, so a second call changes nothing.
  if (collider.physicsSlot_ >= 0) return;
  int index;
  if (!freeSlots_.empty()) {
    // The list is in descending order, so with 7, 5 and 2 free this takes 2.
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[static_cast<size_t>(index)];
  // Clears what the last user left behind, above all the cached placement: a newcomer at the same
  // place would otherwise count as not moved and keep a stale box.
  s = Slot{};
  s.collider = Ref<Collider>(&collider);
  s.raw = &collider;
  // A fresh serial for each joining lets a pending event notice that its slot has changed hands.
  s.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;  // 0 marks a free slot
  collider.physicsSlot_ = index;
  // The slot is read before Add so that bullet_ starts with the collider's present box. If the
  // placement is not finite, the slot's default box goes in instead and live stays false.
  ReadSlot(s);
  bullet_.Add(index, s.box);
}

void PhysicsSystem::Unregister(Collider& collider) {
  const int index = collider.physicsSlot_;
  // The raw comparison makes sure that the slot really belongs to this collider before anything is
  // removed.
  if (index < 0 || index >= static_cast<int>(slots_.size()) || slots_[static_cast<size_t>(index)].raw != &collider)
    return;
  bullet_.Remove(index);
  // Leaving is silent: its pairs are forgotten, so it starts afresh if it comes back.
  std::erase_if(previous_, [index](uint64_t key) {
    // The two halves of a key are the slots of the pair: slots 3 and 7 give 0x0000000300000007,
    // which matches when either 3 or 7 leaves. Erasing keeps the other keys in order, as
    // CollectEnters needs.
    return static_cast<int>(key >> 32) == index || static_cast<int>(key & 0xffffffffu) == index;
  });
  // This also sets the serial back to 0, so events still waiting for this joining fail
  // StillJoined.
  slots_[static_cast<size_t>(index)] = Slot{};
  // Kept in descending order so that the lowest free slot is reused first: slot order is
  // event order, and this keeps it close to the order in which colliders joined.
  freeSlots_.insert(std::upper_bound(freeSlots_.begin(), freeSlots_.end(), index, std::greater<int>()), index);
  collider.physicsSlot_ = -1;
}

// Returns true only when there is a new finite box for bullet_. A false result does not mean the
// slot is out of play; that is what live says.
bool PhysicsSystem::ReadSlot(Slot& s) {
  Collider* c = s.collider.Get();
  if (!c) {
    // Destroyed, waiting for the end of the frame to leave: already out of play.
    s.live = false;
    return false;
  }
  // The trigger flag and layer are read before the early return below, so changing them takes
  // effect even on a collider that stands still.
  s.isTrigger = c->isTrigger;
  s.layer = c->gameObject()->layer();
  Vector3 center, half;
  Quaternion rotation;
  c->WorldPlacement(center, half, rotation);
  if (s.placed && center == s.placedCenter && half == s.placedHalf && rotation == s.placedRotation) {
    s.live = s.finite;  // not moved (a non-finite placement never compares equal)
    return false;
  }
  s.placed = true;
  s.placedCenter = center;
  s.placedHalf = half;
  s.placedRotation = rotation;
  const OrientedBox box = OrientedBox::Make(center, half, rotation);
  s.finite = box.IsFinite();
  s.live = s.finite;
  // The slot keeps its last finite box, and the false result keeps the bad one away from bullet_.
  // Once the placement is finite again it differs from the cached one, so the box is rebuilt.
  if (!s.finite) {
    // One warning per bad spell: the flag is cleared only when a finite box has been built.
    if (!s.warnedNotFinite)
      Log::Warning("The collider on " + c->name() +
                   " has a position, rotation, scale or size that is not finite; it takes no part in physics until it is");
    s.warnedNotFinite = true;
    return false;
  }
  s.warnedNotFinite = false;
  s.box = box;
  return true;
}

void PhysicsSystem::SyncTransforms() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    // Free slots have serial 0 and are passed over; they have no collider to read.
    if (s.serial != 0 && ReadSlot(s)) bullet_.Move(static_cast<int>(i), s.box);
  }
}

// --- Configuration -------------------------------------------------------------------------

void PhysicsSystem::ApplySettings(const PhysicsSettings* settings) {
  // Everything goes back to the defaults first, so pairs ignored by earlier settings do not
  // linger.
  matrix_.Reset();
  epsilon_ = PhysicsSettings::kDefaultPenetrationEpsilon;
  if (!settings) return;
  const auto& pairs = settings->ignoredLayerPairs;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& p = pairs[i];
    // The size is tested before the elements are read: [8] fails on its size, [-1, 3] on its
    // range, and [8, 10] passes.
    if (p.size() != 2 || p[0] < 0 || p[0] >= CollisionMatrix::kLayers || p[1] < 0 || p[1] >= CollisionMatrix::kLayers) {
      Log::Error("Physics settings: ignoredLayerPairs[" + std::to_string(i) +
                 "] must be two layers in 0..31; the entry is skipped");
      continue;
    }
    matrix_.Ignore(p[0], p[1], true);
  }
  const float e = settings->penetrationEpsilon;
  // NaN needs the isfinite test, because both range comparisons are false for it. The limits 0 and
  // 0.1 themselves are accepted.
  if (!std::isfinite(e) || e < 0.0f || e > kMaxPenetrationEpsilon) {
    Log::Error("Physics settings: penetrationEpsilon must be between 0 and 0.1; using 0.001");
    // The default epsilon was set above, and the layer pairs already applied stay in force.
    return;
  }
  epsilon_ = e;
}

// --- Detection -------------------------------------------------------------------------------

void PhysicsSystem::OnFixedStep() {
  SyncTransforms();
  bullet_.CollectCandidatePairs(candidates_);
  current_.clear();
  for (const BulletWorld::SlotPair& p : candidates_) TestPair(p.a, p.b);
  // Sorting by key gives slot order whatever order the candidates came in, and the merge in
  // CollectEnters depends on it.
  std::sort(current_.begin(), current_.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
  CollectEnters();
  previous_.clear();
  // Stored before delivery, so that a collider which leaves inside a handler has its keys erased
  // here by Unregister. Filled afterwards, the list would bring those pairs back. It holds every
  // overlap, also those that raised no event, so a static pair that gains a Rigidbody while
  // overlapping does not enter until it has been apart.
  for (const Overlap& o : current_) previous_.push_back(o.key);
  Deliver();
}

// The tests run from cheap to costly: flags and layers, then axis-aligned bounds, then the exact
// test, which also fills in the contact.
void PhysicsSystem::TestPair(int a, int b) {
  const Slot& sa = slots_[static_cast<size_t>(a)];
  const Slot& sb = slots_[static_cast<size_t>(b)];
  if (!sa.live || !sb.live || !matrix_.Interacts(sa.layer, sb.layer)) return;
  if (!OrientedBox::AabbsOverlap(sa.box, sb.box, epsilon_)) return;
  Overlap o;
  o.key = Key(a, b);
  if (!bullet_.Penetrates(a, b, epsilon_, o.contact)) return;
  current_.push_back(o);
}

// Walks two sorted lists side by side, so j never has to go back. With previous keys 10 and 30 and
// current keys 10, 20 and 30, only 20 is new.
void PhysicsSystem::CollectEnters() {
  events_.clear();
  size_t j = 0;
  for (size_t i = 0; i < current_.size(); ++i) {
    const uint64_t key = current_[i].key;
    while (j < previous_.size() && previous_[j] < key) ++j;
    if (j < previous_.size() && previous_[j] == key) continue;  // overlapped already
    const int a = static_cast<int>(key >> 32);
    const int b = static_cast<int>(key & 0xffffffffu);
    const Slot& sa = slots_[static_cast<size_t>(a)];
    const Slot& sb = slots_[static_cast<size_t>(b)];
    // Using raw is sound here because both slots were found alive in this step's sync and no
    // handler has run since.
    Rigidbody* ra = sa.raw->attachedRigidbody();
    Rigidbody* rb = sb.raw->attachedRigidbody();
    // The null test matters: two colliders without a body also compare equal, and they must still
    // reach the trigger test.
    if (ra && ra == rb) continue;  // two parts of one body
    const bool trigger = sa.isTrigger || sb.isTrigger;
    if (!trigger && !ra && !rb) continue;  // static against static
    // Serials and Refs are stored instead of plain pointers, since a handler of an earlier event
    // may remove either party before this one is delivered.
    events_.push_back({a, b, sa.serial, sb.serial, Ref<Rigidbody>(ra), Ref<Rigidbody>(rb), trigger, static_cast<int>(i)});
  }
}

// --- Delivery -------------------------------------------------------------------------------------

bool PhysicsSystem::StillJoined(int slot, uint32_t serial) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
  const Slot& s = slots_[static_cast<size_t>(slot)];
  // If slot 4 was serial 9 when the event was collected and has since been reused as serial 12,
  // the event is stale. IsAlive also rules out a collider that is destroyed but has not yet left
  // its slot.
  return s.serial == serial && s.collider.IsAlive();
}

bool PhysicsSystem::StillPaired(const PendingEvent& e) const {
  return StillJoined(e.a, e.serialA) && StillJoined(e.b, e.serialB);
}

void PhysicsSystem::Deliver() {
  // Handlers may join colliders (slots_ may grow) but cannot start a detection, so
  // events_ and current_ stay as they are; every access goes through indices.
  for (size_t i = 0; i < events_.size(); ++i)
    if (events_[i].trigger) DeliverTrigger(events_[i]);
  for (size_t i = 0; i < events_.size(); ++i)
    if (!events_[i].trigger) DeliverContact(events_[i]);
}

// Copying into Refs lets handlers add or destroy components while the list is walked; a destroyed
// one then reads as null. The list is shared, so each call replaces the previous one.
void PhysicsSystem::GatherReceivers(Collider* collider, Rigidbody* body) {
  receivers_.clear();
  GameObject* own = collider->gameObject();
  for (const auto& c : own->components()) receivers_.emplace_back(c.get());
  // A body on the collider's own object is left out here, or its components would be called twice.
  if (body && body->gameObject() != own)
    for (const auto& c : body->gameObject()->components()) receivers_.emplace_back(c.get());
}

// Side 0 tells the objects of slot a about b, side 1 the reverse. As soon as a handler makes
// either collider leave, the remaining calls of both sides are dropped.
void PhysicsSystem::DeliverTrigger(const PendingEvent& e) {
  for (int side = 0; side < 2; ++side) {
    if (!StillPaired(e)) return;
    const int self = side == 0 ? e.a : e.b;
    const int other = side == 0 ? e.b : e.a;
    GatherReceivers(slots_[static_cast<size_t>(self)].raw, (side == 0 ? e.bodyA : e.bodyB).Get());
    for (const Ref<Component>& r : receivers_) {
      if (!StillPaired(e)) return;
      if (Component* c = r.Get()) c->OnTriggerEnter(*slots_[static_cast<size_t>(other)].raw);
    }
  }
}

void PhysicsSystem::DeliverContact(const PendingEvent& e) {
  for (int side = 0; side < 2; ++side) {
    if (!StillPaired(e)) return;
    const bool selfIsA = side == 0;
    Collider* self = slots_[static_cast<size_t>(selfIsA ? e.a : e.b)].raw;
    Collider* other = slots_[static_cast<size_t>(selfIsA ? e.b : e.a)].raw;
    Rigidbody* selfBody = (selfIsA ? e.bodyA : e.bodyB).Get();
    Rigidbody* otherBody = (selfIsA ? e.bodyB : e.bodyA).Get();
    const BoxContact& k = current_[static_cast<size_t>(e.overlap)].contact;

    Collision col;
    col.collider = other;
    col.gameObject = other->gameObject();
    col.transform = &other->gameObject()->transform();
    col.rigidbody = otherBody;
    // Velocity of the other as seen from self, with a missing body counted as at rest: other at
    // (0, 0, 2) and self at (0, 0, 5) give (0, 0, -3). It is read anew for side 1, so changes made
    // by side 0's handlers show.
    col.relativeVelocity = (otherBody ? otherBody->velocity : Vector3{}) - (selfBody ? selfBody->velocity : Vector3{});
    // Contacts beyond kMaxContacts are left out of the report.
    col.contactCount = std::min(k.count, Collision::kMaxContacts);
    // The box test gives the normal out of B; each side sees it out of the other party.
    const Vector3 normal = selfIsA ? k.normalOnB : -k.normalOnB;
    for (int i = 0; i < col.contactCount; ++i)
      col.contacts[i] = ContactPoint{k.points[i], normal, k.separations[i], self, other};

    GatherReceivers(self, selfBody);
    for (const Ref<Component>& r : receivers_) {
      if (!StillPaired(e)) return;
      if (Component* c = r.Get()) c->OnCollisionEnter(col);
    }
  }
}

// --- Queries ----------------------------------------------------------------------------------------

bool PhysicsSystem::InMask(const Slot& s, int layerMask) const { return LayerMask::Contains(layerMask, s.layer); }

// Tests each eligible slot and keeps the nearest hit; triggers are skipped. The hit is written
// only on success, so the caller's value is untouched when this returns false.
bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  const float length = ray.direction.Magnitude();
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    Log::Warning("Physics.Raycast: the ray has no direction; it hits nothing");
    return false;
  }
  // Refuses negative and NaN distances; infinity passes.
  if (!(maxDistance >= 0.0f)) return false;
  // With a unit direction, distances are in world units: direction (0, 0, 2) and maxDistance 5
  // reach 5 units, not 10.
  const Vector3 dir = ray.direction / length;
  SyncTransforms();
  int best = -1;
  float bestDistance = maxDistance;
  Vector3 bestNormal;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.live || s.isTrigger || !InMask(s, layerMask)) continue;
    float d;
    Vector3 n;
    // The reach shrinks with each hit: after a hit at 6, later boxes are tried only up to 6.
    if (!s.box.Raycast(ray.origin, dir, bestDistance, d, n)) continue;
    // The best >= 0 part lets a first hit at exactly maxDistance count.
    if (best >= 0 && d >= bestDistance) continue;  // ties keep the first found
    best = static_cast<int>(i);
    bestDistance = d;
    bestNormal = n;
  }
  if (best < 0) return false;
  Collider* c = slots_[static_cast<size_t>(best)].raw;
  hit.collider = c;
  hit.gameObject = c->gameObject();
  hit.transform = &c->gameObject()->transform();
  hit.rigidbody = c->attachedRigidbody();
  hit.point = ray.origin + dir * bestDistance;
  hit.normal = bestNormal;
  hit.distance = bestDistance;
  return true;
}

// Fills out in slot order and returns its size. The list is emptied first, so a box that is not
// finite leaves no old results in it.
int PhysicsSystem::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                              int layerMask, std::vector<Collider*>& out) {
  out.clear();
  // Negative extents are taken by size: (-1, 2, 1) becomes (1, 2, 1).
  const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  const OrientedBox query = OrientedBox::Make(center, half, orientation);
  if (!query.IsFinite()) {
    Log::Warning("Physics.OverlapBox: the box is not finite; it overlaps nothing");
    return 0;
  }
  SyncTransforms();
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.live || s.isTrigger || !InMask(s, layerMask)) continue;
    if (!OrientedBox::AabbsOverlap(s.box, query, epsilon_)) continue;
    if (bullet_.Penetrates(static_cast<int>(i), query, epsilon_, nullptr)) out.push_back(s.raw);
  }
  return static_cast<int>(out.size());
}

// Applies the same filters as OverlapBox but stops at the first match and needs no list.
bool PhysicsSystem::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             int layerMask) {
  const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  const OrientedBox query = OrientedBox::Make(center, half, orientation);
  if (!query.IsFinite()) {
    Log::Warning("Physics.CheckBox: the box is not finite; it overlaps nothing");
    return false;
  }
  SyncTransforms();
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.live || s.isTrigger || !InMask(s, layerMask)) continue;
    if (OrientedBox::AabbsOverlap(s.box, query, epsilon_) &&
        bullet_.Penetrates(static_cast<int>(i), query, epsilon_, nullptr))
      return true;
  }
  return false;
}

}  // namespace engine
