// HandMadeLevels: the first four levels, laid out by hand because they teach
// one thing each: one car that drives straight out; a car boxed in by two
// others, one of which has to leave first; a car whose way ahead is shut by
// an obstacle, so that it backs out; and all-cars mode, where every car has
// to leave. The generator writes them as they are and goes on after them.
#pragma once

#include "tools/levels/generated_level.h"

namespace levels {

class HandMadeLevels {
 public:
  static constexpr int kCount = 4;

  HandMadeLevels() = delete;

  /// Level `index` (0 … kCount − 1) with its star limits, colours and
  /// tutorial; its solution and analysis are left for the generator to fill.
  static GeneratedLevel Get(int index);
};

}  // namespace levels
