// The object registry: a slot array with a free list.
#include "engine/core/object_id.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// Hands out ids for objects from a growing slot vector and checks them on lookup. Register takes
// the most recently freed slot or appends one, and Release raises the generation so that older ids
// stop matching. In between, MarkDying hides an object from Resolve while ResolveDying still finds
// it. The registry has no lock, so calls must not overlap across threads.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  bool dying = false;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
  Registry& r = Reg();
  uint32_t slot;
  if (!r.freeSlots.empty()) {
    slot = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  // Taken only after emplace_back, because growth can move the slots.
  Slot& s = r.slots[slot];
  s.object = object;
  s.dying = false;
  ++r.live;
  return {slot + 1, s.generation};
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  Registry& r = Reg();
  if (id.index > r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index - 1];
  return (s.generation == id.generation && !s.dying) ? s.object : nullptr;
}

Object* ObjectRegistry::ResolveDying(ObjectId id) {
  if (id.index == 0) return nullptr;
  Registry& r = Reg();
  if (id.index > r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index - 1];
  return s.generation == id.generation ? s.object : nullptr;
}

void ObjectRegistry::MarkDying(ObjectId id) {
  Registry& r = Reg();
  if (id.index == 0 || id.index > r.slots.size()) return;
  Slot& s = r.slots[id.index - 1];
  if (s.generation == id.generation) s.dying = true;
}

bool ObjectRegistry::IsDying(ObjectId id) {
  Registry& r = Reg();
  if (id.index == 0 || id.index > r.slots.size()) return false;
  const Slot& s = r.slots[id.index - 1];
  return s.generation == id.generation && s.dying;
}

void ObjectRegistry::Release(ObjectId id) {
  Registry& r = Reg();
  if (id.index == 0 || id.index > r.slots.size()) return;
  Slot& s = r.slots[id.index - 1];
  // A second release of the same id stops here, so the slot is not put on the free list twice.
  if (s.generation != id.generation) return;
  s.object = nullptr;
  s.dying = false;
  // After {1, 1} is released, slot 0 has generation 2; its next object gets {1, 2}, and {1, 1}
  // resolves to null.
  ++s.generation;
  r.freeSlots.push_back(id.index - 1);
  assert(r.live > 0);
  --r.live;
}

size_t ObjectRegistry::LiveCount() { return Reg().live; }

}  // namespace engine
