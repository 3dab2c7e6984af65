// MoveRules: scanning lanes with bit masks.
#include "tools/levels/move_rules.h"

#include <bit>

namespace levels {
namespace {

// Works out what a swipe does by testing bit masks instead of walking cell by cell. The
// constructor turns cars into lanes and obstacles into masks that later calls only read. Fill adds
// the cars still on the lot in one state; Drive then finds the nearest blocked cell in the car's
// band, asks BlockerAt what stands there and builds the next state. Apply does this for one swipe,
// while Expand fills the masks once and shares them among all drives. Each cell is marked both by
// row and by column, so either axis can be scanned one word per lane.
void Mark(std::array<uint32_t, Board::kMaxSide>& rows, std::array<uint32_t, Board::kMaxSide>& columns,
          const Footprint& f) {
  for (int r = f.row; r < f.row + f.rows; ++r)
    for (int c = f.column; c < f.column + f.columns; ++c) {
      rows[static_cast<size_t>(r)] |= uint32_t{1} << c;
      columns[static_cast<size_t>(c)] |= uint32_t{1} << r;
    }
}

/// Bits strictly above `from` (from may be 31 at most).
uint32_t Above(uint32_t mask, int from) { return from >= 31 ? 0u : mask & ~((uint32_t{2} << from) - 1); }
/// Bits strictly below `to`.
uint32_t Below(uint32_t mask, int to) { return to <= 0 ? 0u : mask & ((uint32_t{1} << to) - 1); }

}  // namespace

MoveRules::MoveRules(const Board& board) : board_(board), codec_(board) {
  for (const Board::Car& car : board.cars) {
    Lane l;
    l.horizontal = car.Horizontal();
    l.bandFirst = l.horizontal ? car.cells.row : car.cells.column;
    l.bandSize = l.horizontal ? car.cells.rows : car.cells.columns;
    l.along = l.horizontal ? car.cells.columns : car.cells.rows;
    // A band of 2 lanes starting at 3 gives binary 11 shifted by 3, which sets bits 3 and 4.
    l.bandMask = ((uint32_t{1} << l.bandSize) - 1) << l.bandFirst;
    l.bodyMask = (uint32_t{1} << l.along) - 1;
    lanes_.push_back(l);
  }
  for (const Board::Obstacle& o : board.obstacles) {
    // Every obstacle goes into the general masks; explosive ones and barriers are marked a second
    // time in their own.
    Mark(obstacles_.rows, obstacles_.columns, o.cells);
    if (o.kind == Board::ObstacleKind::Explosive) Mark(explosive_.rows, explosive_.columns, o.cells);
    if (o.kind == Board::ObstacleKind::MovingBarrier) Mark(barriers_.rows, barriers_.columns, o.cells);
  }
}

void MoveRules::Fill(State state, Occupancy& occ) const {
  // Overwrites whatever `occ` held, so one state's cars cannot leak into the next.
  occ = obstacles_;
  for (int i = 0; i < codec_.CarCount(); ++i) {
    // A car that has left blocks nothing.
    if (codec_.Gone(state, i)) continue;
    const Lane& l = lanes_[static_cast<size_t>(i)];
    int p = codec_.Position(state, i);
    // Its own lanes get the body's bits; the crossing lines get the band's.
    auto& own = l.horizontal ? occ.rows : occ.columns;
    auto& across = l.horizontal ? occ.columns : occ.rows;
    // A body 3 cells long at position 2 sets bits 2, 3 and 4.
    for (int lane = l.bandFirst; lane < l.bandFirst + l.bandSize; ++lane) own[static_cast<size_t>(lane)] |= l.bodyMask << p;
    for (int k = p; k < p + l.along; ++k) across[static_cast<size_t>(k)] |= l.bandMask;
  }
}

// The special masks are asked first because obstacles_ contains their cells too. Car is simply
// what remains, so the cell must be known to be occupied.
MoveRules::Blocker MoveRules::BlockerAt(bool horizontal, int lane, int at) const {
  auto has = [&](const Occupancy& o) {
    return horizontal ? (o.rows[static_cast<size_t>(lane)] >> at) & 1u : (o.columns[static_cast<size_t>(lane)] >> at) & 1u;
  };
  if (has(explosive_)) return Blocker::Explosive;
  if (has(barriers_)) return Blocker::MovingBarrier;
  if (has(obstacles_)) return Blocker::Plain;
  return Blocker::Car;
}

MoveRules::Outcome MoveRules::Drive(const Occupancy& occ, State state, int car, int sense) const {
  Outcome out;
  out.next = state;
  if (codec_.Gone(state, car)) return out;
  const Lane& l = lanes_[static_cast<size_t>(car)];
  const bool horizontal = l.horizontal;
  const int p = codec_.Position(state, car);
  const int along = l.along;
  // The car's band: the rows it covers when driving along x, else its columns.
  const int bandFirst = l.bandFirst;
  const int bandSize = l.bandSize;
  const auto& lanes = horizontal ? occ.rows : occ.columns;

  // The nearest blocking cell ahead along the drive, over every lane of the band.
  int hit = -1;
  for (int lane = bandFirst; lane < bandFirst + bandSize; ++lane) {
    uint32_t m = lanes[static_cast<size_t>(lane)];
    if (sense > 0) {
      // Starts past the car's front cell, since the masks include the car itself.
      uint32_t ahead = Above(m, p + along - 1);
      if (ahead && (hit < 0 || std::countr_zero(ahead) < hit)) hit = std::countr_zero(ahead);
    } else {
      uint32_t ahead = Below(m, p);
      // Going backward the nearest cell is the highest set bit: with bits 0 and 2 set this gives
      // 2, and -1 when the way is free.
      int q = ahead ? 31 - std::countl_zero(ahead) : -1;
      if (q >= 0 && q > hit) hit = q;
    }
  }
  if (hit < 0) {
    out.effect = Effect::Leave;
    out.blocker = Blocker::Edge;
    out.next = codec_.WithGone(state, car);
    return out;
  }
  // Several lanes of a wide car may meet things at the same distance: an
  // explosive one among them still goes off, so look at them all.
  out.blocker = Blocker::Car;
  for (int lane = bandFirst; lane < bandFirst + bandSize; ++lane) {
    if (!((lanes[static_cast<size_t>(lane)] >> hit) & 1u)) continue;
    Blocker b = BlockerAt(horizontal, lane, hit);
    // Compares by declaration order in Blocker, so reordering that enum changes which blocker
    // wins.
    if (static_cast<int>(b) > static_cast<int>(out.blocker)) out.blocker = b;
  }
  if (out.blocker == Blocker::Explosive) {
    out.effect = Effect::Explode;
    return out;
  }
  // A car 2 cells long driving forward into cell 5 stops at 3, covering 3 and 4; driving backward
  // into cell 5 it stops at 6.
  int stop = sense > 0 ? hit - along : hit + 1;
  if (stop == p) return out;  // already touching: nothing moves
  out.effect = Effect::Shift;
  out.next = codec_.With(state, car, stop);
  return out;
}

MoveRules::Outcome MoveRules::Apply(State state, Swipe swipe) const {
  Outcome none;
  none.next = state;
  // Rejected before Drive, which would otherwise index lanes_ with the bad car number.
  if (swipe.car >= codec_.CarCount() || (swipe.sense != 1 && swipe.sense != -1)) return none;
  Occupancy occ;
  Fill(state, occ);
  return Drive(occ, state, swipe.car, swipe.sense);
}

int MoveRules::Expand(State state, Successors& out) const {
  Occupancy occ;
  // One fill is enough, because every drive below starts from the same state.
  Fill(state, occ);
  int n = 0;
  // Each car can add two entries, so the loop goes on only while both still fit.
  for (int i = 0; i < codec_.CarCount() && n + 2 <= kMaxSuccessors; ++i) {
    if (codec_.Gone(state, i)) continue;
    for (int sense : {-1, 1}) {
      Outcome o = Drive(occ, state, i, sense);
      if (o.effect == Effect::Nothing) continue;
      out[static_cast<size_t>(n++)] = {Swipe{static_cast<uint8_t>(i), static_cast<int8_t>(sense)}, o};
    }
  }
  return n;
}

}  // namespace levels
