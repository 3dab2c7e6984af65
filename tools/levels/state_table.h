// StateTable: the set of board states met by a search, each with a dense
// index in the order of first insertion (which, for a breadth-first search,
// is the order of the queue). Open addressing over the packed states: each
// slot holds a state's index and 32 bits of its hash, so that a probe reads
// the state itself only when the hash matches. At a load of at most one half
// the table costs 8 bytes per state plus 16 bytes of slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levels {

class StateTable {
 public:
  using State = uint64_t;
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit StateTable(size_t expected = 1024);

  /// The index of `state`, added at the end when it is new; second tells which.
  std::pair<uint32_t, bool> Insert(State state);
  /// The index of `state`, or kNone.
  uint32_t Find(State state) const;
  State At(uint32_t index) const { return states_[index]; }
  size_t Size() const { return states_.size(); }
  /// Bytes held by the states and the slots.
  size_t BytesUsed() const { return states_.capacity() * sizeof(State) + slots_.capacity() * sizeof(uint64_t); }
  /// Makes room for `count` states without growing during the search.
  void Reserve(size_t count);

 private:
  static uint64_t Hash(State s) {
    s ^= s >> 30;
    s *= 0xbf58476d1ce4e5b9ull;
    s ^= s >> 27;
    s *= 0x94d049bb133111ebull;
    return s ^ (s >> 31);
  }
  void Grow();

  std::vector<State> states_;
  /// (index + 1) in the low half, the hash's high half above; 0 marks a free slot.
  std::vector<uint64_t> slots_;
  uint64_t mask_ = 0;
};

}  // namespace levels
