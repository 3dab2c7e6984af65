// BulletWorld: the physics system's use of Bullet's collision module
// (engine-internal). It keeps one box per collider slot in a collision world
// whose broadphase finds the candidate pairs, and runs Bullet's exact
// box-box test on them. Shapes have no margin, so boxes are exactly their
// size: two boxes "penetrate" only when they share volume deeper than the
// epsilon the caller gives, never when they merely touch.
//
// No dynamics: nothing here moves a body; the system moves the boxes to
// where their transforms are before each detection and each query.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct BoxContact;
struct OrientedBox;

class BulletWorld {
 public:
  struct SlotPair {
    int a;  ///< the smaller slot
    int b;
  };

  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  /// Puts slot `slot`'s box into the world (its Bullet objects are made once and reused).
  void Add(int slot, const OrientedBox& box);
  /// Takes it out; its pairs go with it.
  void Remove(int slot);
  /// Moves, turns and resizes a box that is in the world.
  void Move(int slot, const OrientedBox& box);
  /// Brings the broadphase up to date and lists the pairs whose extents may meet (each once).
  void CollectCandidatePairs(std::vector<SlotPair>& out);
  /// True when the boxes of slots a and b penetrate deeper than `epsilon`; fills `out`
  /// with B = slot b.
  bool Penetrates(int a, int b, float epsilon, BoxContact& out) const;
  /// The same for slot a against a free box (B = `query`); `out` may be null.
  bool Penetrates(int a, const OrientedBox& query, float epsilon, BoxContact* out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
