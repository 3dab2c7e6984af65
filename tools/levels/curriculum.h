// Curriculum: what each generated level should be like. Difficulty rises
// over the 160 levels (lot size, car count, optimal swipes, traps) with a
// gentle wave inside each zone of ten, so that a zone opens a little easier
// than the last one ended and closes on its hardest level. About a third of
// the levels are in all-cars mode. Traps are dead-end swipes: swipes into an
// explosive obstacle, or into a position from which the level cannot be won. The first ten teach in order: one car, a
// few cars, an obstacle, all-cars mode (the hand-made levels 0-3), then more
// blockers, the explosive obstacle (level 6, with a tutorial) and the moving
// barrier (level 8).
#pragma once

#include <cstddef>

namespace levels {

struct LevelPlan {
  int index = 0;
  int columns = 6;
  int rows = 8;
  int minCars = 3;
  int maxCars = 5;
  int longCarPercent = 25;  ///< share of 1x3 cars
  bool allCars = false;
  int goals = 1;            ///< goal cars, in goal mode
  int plain = 0;            ///< plain obstacles
  int explosive = 0;
  int barriers = 0;         ///< moving barriers
  int minOptimal = 2;       ///< accepted optimal swipes
  int maxOptimal = 4;
  int idealOptimal = 3;
  int idealTraps = 1;       ///< dead-end swipes (losing, or leaving it unwinnable) along the shortest route
  bool firstSwipeCanLose = false;  ///< a swipe at the start runs into an explosive obstacle
  int tutorialSteps = 0;    ///< first swipes of the solution shown as a tutorial
  int restarts = 6;         ///< random layouts the search starts from
  int steps = 350;          ///< changes tried from each start
  double goodEnough = 0.5;  ///< a layout this close to the plan ends the search
  size_t stateLimit = 250'000;    ///< layouts the solver needs more states for are passed over
  size_t analysisLimit = 50'000;  ///< above this, only losing swipes along the solution are counted
};

class Curriculum {
 public:
  static constexpr int kLevels = 160;
  static constexpr int kZoneSize = 10;

  Curriculum() = delete;

  /// The plan of generated level `index` (HandMadeLevels::kCount … kLevels − 1).
  static LevelPlan For(int index);
};

}  // namespace levels
