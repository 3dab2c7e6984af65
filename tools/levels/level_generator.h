// LevelGenerator: makes the shipped levels. The hand-made levels come as they
// are; every other level follows its plan (Curriculum): many random layouts
// of cars and obstacles are tried, each is solved, those the solver cannot
// solve or whose optimal swipes fall outside the plan are dropped, and the
// one closest to the plan's difficulty (optimal swipes, traps along the
// shortest route) is kept. Each level draws from its own stream of the seed,
// so a level can be made again alone and levels can be made in parallel.
//
// Usage:
//   levels::GeneratedLevel l = levels::LevelGenerator::Generate(12, levels::LevelGenerator::kShippedSeed);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/board.h"
#include "tools/levels/curriculum.h"
#include "tools/levels/generated_level.h"

namespace levels {

class LevelGenerator {
 public:
  /// The seed of the shipped level data.
  static constexpr uint64_t kShippedSeed = 20240805;

  LevelGenerator() = delete;

  /// Level `index` under `seed`.
  static GeneratedLevel Generate(int index, uint64_t seed);
  /// A level made to `plan` (its index picks the random stream).
  static GeneratedLevel FromPlan(const LevelPlan& plan, uint64_t seed);
  /// Levels `first` … `last` (both included) on `jobs` threads, in index order;
  /// `done` is called (under a lock) as each level is finished.
  static std::vector<GeneratedLevel> GenerateRange(int first, int last, uint64_t seed, int jobs,
                                                   const std::function<void(const GeneratedLevel&)>& done = {});
  /// Why `level` may not ship (unsound, unsolved, star limits not from its
  /// optimum or out of order, tutorial off every shortest route, a moving
  /// barrier in the way of its solution); empty when it may.
  static std::string Verify(const GeneratedLevel& level);
};

}  // namespace levels
