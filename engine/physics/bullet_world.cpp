// BulletWorld: boxes in a Bullet collision world, broadphase pairs and the
// exact box-box test.
#include "engine/physics/bullet_world.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <algorithm>
#include <cassert>

#include "engine/physics/box_contact.h"
#include "engine/physics/oriented_box.h"

namespace engine {
namespace {

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btTransform TransformOf(const OrientedBox& box) {
  // Built from our own axes, so Bullet's basis is exactly the box we tested against.
  const Vector3* a = box.axes;
  btMatrix3x3 basis(a[0].x, a[1].x, a[2].x,  //
                    a[0].y, a[1].y, a[2].y,  //
                    a[0].z, a[1].z, a[2].z);
  return btTransform(basis, ToBt(box.center));
}

/// A box shape without margin: Bullet's boxes otherwise round their edges
/// and report contacts a little before the boxes meet.
void MakeExact(btBoxShape& shape, const Vector3& halfExtents) {
  shape.setMargin(0.0f);
  shape.setImplicitShapeDimensions(ToBt(halfExtents));
}

/// Keeps the deepest points the box-box test reports.
class ContactCollector final : public btDiscreteCollisionDetectorInterface::Result {
 public:
  explicit ContactCollector(BoxContact* out) : out_(out) {}

  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar distance) override {
    const float depth = -distance;
    if (depth > deepest_) {
      deepest_ = depth;
      if (out_) out_->normalOnB = FromBt(normalOnB);
    }
    if (!out_ || out_->count >= BoxContact::kMaxPoints) return;
    // Midway between the surfaces: the point on A lies `distance` along the normal.
    out_->points[out_->count] = FromBt(pointOnB + normalOnB * (distance * 0.5f));
    out_->separations[out_->count] = distance;
    ++out_->count;
  }
  float deepest() const { return deepest_; }

 private:
  BoxContact* out_;
  float deepest_ = 0.0f;
};

bool TestBoxes(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb, float epsilon,
               BoxContact* out) {
  if (out) *out = BoxContact{};
  btBoxBoxDetector detector(&a, &b);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  ContactCollector collector(out);
  detector.getClosestPoints(input, collector, nullptr);
  if (out) out->depth = collector.deepest();
  return collector.deepest() > epsilon;
}

btDefaultCollisionConstructionInfo SmallPools() {
  // Manifolds and pair algorithms are never used (pairs are tested directly), so the
  // default pools of thousands of entries would only cost memory per engine.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 16;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
  return info;
}

}  // namespace

/// The Bullet objects of one slot; made once and reused by later colliders in the slot.
struct SlotBody {
  btCollisionObject object;
  btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
  bool inWorld = false;
};

struct BulletWorld::Impl {
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<SlotBody>> bodies;

  SlotBody& Body(int slot) {
    if (slot >= static_cast<int>(bodies.size())) bodies.resize(static_cast<size_t>(slot) + 1);
    auto& b = bodies[static_cast<size_t>(slot)];
    if (!b) {
      b = std::make_unique<SlotBody>();
      b->object.setCollisionShape(&b->shape);
      b->object.setUserIndex(slot);
    }
    return *b;
  }
  void Place(SlotBody& b, const OrientedBox& box) {
    MakeExact(b.shape, box.halfExtents);
    b.object.setWorldTransform(TransformOf(box));
  }
};

BulletWorld::BulletWorld() : impl_(std::make_unique<Impl>()) {}

BulletWorld::~BulletWorld() {
  for (auto& b : impl_->bodies)
    if (b && b->inWorld) impl_->world.removeCollisionObject(&b->object);
}

void BulletWorld::Add(int slot, const OrientedBox& box) {
  SlotBody& b = impl_->Body(slot);
  assert(!b.inWorld);
  impl_->Place(b, box);
  // Every pair reaches the candidate list; layers, triggers and liveness are judged by
  // the system at each detection, so changes to them need no broadphase refilter.
  impl_->world.addCollisionObject(&b.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
}

void BulletWorld::Remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(impl_->bodies.size())) return;
  SlotBody* b = impl_->bodies[static_cast<size_t>(slot)].get();
  if (!b || !b->inWorld) return;
  impl_->world.removeCollisionObject(&b->object);
  b->inWorld = false;
}

void BulletWorld::Move(int slot, const OrientedBox& box) {
  SlotBody& b = impl_->Body(slot);
  if (!b.inWorld) return;
  impl_->Place(b, box);
  // Straight to the broadphase with the exact extent: the world's own update would widen
  // it by the contact threshold and print to stdout on huge boxes.
  impl_->broadphase.setAabb(b.object.getBroadphaseHandle(), ToBt(box.aabbMin()), ToBt(box.aabbMax()),
                            &impl_->dispatcher);
}

void BulletWorld::CollectCandidatePairs(std::vector<SlotPair>& out) {
  out.clear();
  impl_->world.computeOverlappingPairs();
  btBroadphasePairArray& pairs = impl_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& p = pairs[i];
    auto* a = static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject);
    const int sa = a->getUserIndex();
    const int sb = b->getUserIndex();
    out.push_back({std::min(sa, sb), std::max(sa, sb)});
  }
}

bool BulletWorld::Penetrates(int a, int b, float epsilon, BoxContact& out) const {
  const SlotBody& ba = *impl_->bodies[static_cast<size_t>(a)];
  const SlotBody& bb = *impl_->bodies[static_cast<size_t>(b)];
  return TestBoxes(ba.shape, ba.object.getWorldTransform(), bb.shape, bb.object.getWorldTransform(), epsilon, &out);
}

bool BulletWorld::Penetrates(int a, const OrientedBox& query, float epsilon, BoxContact* out) const {
  const SlotBody& ba = *impl_->bodies[static_cast<size_t>(a)];
  btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
  MakeExact(shape, query.halfExtents);
  return TestBoxes(ba.shape, ba.object.getWorldTransform(), shape, TransformOf(query), epsilon, out);
}

}  // namespace engine
