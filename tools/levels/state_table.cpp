// StateTable: linear probing with hash tags, at a load of at most one half.
#include "tools/levels/state_table.h"

#include <bit>

namespace levels {
namespace {

// Keeps states in a dense array and finds them through a power-of-two slot array, probed linearly
// from the low bits of the hash. Insert and Find stop at the first free slot, so the load limit of
// one half is also what ends their loops.
constexpr uint64_t kTagMask = 0xffffffff00000000ull;

}  // namespace

StateTable::StateTable(size_t expected) {
  // The size must be a power of two for `mask_` to wrap indices: 1024 expected states give 2048
  // slots.
  size_t slots = std::bit_ceil(expected < 8 ? size_t{16} : expected * 2);
  slots_.assign(slots, 0);
  mask_ = slots - 1;
  states_.reserve(expected);
}

void StateTable::Reserve(size_t count) {
  states_.reserve(count);
  while (slots_.size() < count * 2) Grow();
}

std::pair<uint32_t, bool> StateTable::Insert(State state) {
  if ((states_.size() + 1) * 2 > slots_.size()) Grow();
  uint64_t h = Hash(state);
  uint64_t tag = h & kTagMask;
  for (uint64_t i = h & mask_;; i = (i + 1) & mask_) {
    uint64_t slot = slots_[i];
    if (slot == 0) {
      states_.push_back(state);
      // The size after the push is the index plus one, so an occupied slot is never 0.
      slots_[i] = tag | states_.size();
      return {static_cast<uint32_t>(states_.size() - 1), true};
    }
    if ((slot & kTagMask) == tag) {
      uint32_t index = static_cast<uint32_t>(slot) - 1;
      // Different states can share a tag, so the full state decides.
      if (states_[index] == state) return {index, false};
    }
  }
}

uint32_t StateTable::Find(State state) const {
  uint64_t h = Hash(state);
  uint64_t tag = h & kTagMask;
  for (uint64_t i = h & mask_;; i = (i + 1) & mask_) {
    uint64_t slot = slots_[i];
    if (slot == 0) return kNone;
    if ((slot & kTagMask) == tag) {
      uint32_t index = static_cast<uint32_t>(slot) - 1;
      if (states_[index] == state) return index;
    }
  }
}

void StateTable::Grow() {
  std::vector<uint64_t> bigger(slots_.size() * 2, 0);
  mask_ = bigger.size() - 1;
  // The stored states are distinct, so rehashing needs only a free slot and no comparison.
  for (uint32_t idx = 0; idx < states_.size(); ++idx) {
    uint64_t h = Hash(states_[idx]);
    uint64_t i = h & mask_;
    while (bigger[i] != 0) i = (i + 1) & mask_;
    bigger[i] = (h & kTagMask) | (uint64_t{idx} + 1);
  }
  slots_.swap(bigger);
}

}  // namespace levels
