// Curriculum: the teaching levels, then the ramp.
#include "tools/levels/curriculum.h"

#include <algorithm>
#include <cmath>

namespace levels {
namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

LevelPlan Teaching(int index) {
  LevelPlan p;
  p.index = index;
  switch (index) {
    case 4:  // a car blocked by cars and an obstacle
      p.columns = 5; p.rows = 6; p.minCars = 3; p.maxCars = 4; p.plain = 1;
      p.minOptimal = 3; p.maxOptimal = 3; p.idealOptimal = 3; p.idealTraps = 0;
      break;
    case 5:  // all cars, one of them in another's way
      p.columns = 5; p.rows = 7; p.minCars = 4; p.maxCars = 4; p.allCars = true; p.plain = 1;
      p.minOptimal = 5; p.maxOptimal = 5; p.idealOptimal = 5; p.idealTraps = 0;
      break;
    case 6:  // the explosive obstacle: the obvious way out blows up
      p.columns = 5; p.rows = 7; p.minCars = 3; p.maxCars = 3; p.explosive = 1;
      p.minOptimal = 3; p.maxOptimal = 3; p.idealOptimal = 3; p.idealTraps = 1;
      p.firstSwipeCanLose = true; p.tutorialSteps = 3;
      break;
    case 7:
      p.columns = 6; p.rows = 7; p.minCars = 5; p.maxCars = 5; p.allCars = true; p.plain = 1; p.explosive = 1;
      p.minOptimal = 6; p.maxOptimal = 7; p.idealOptimal = 6; p.idealTraps = 1;
      break;
    case 8:  // the moving barrier
      p.columns = 6; p.rows = 8; p.minCars = 5; p.maxCars = 6; p.barriers = 1;
      p.minOptimal = 4; p.maxOptimal = 5; p.idealOptimal = 5; p.idealTraps = 1;
      break;
    default:  // 9: everything so far together
      p.columns = 6; p.rows = 8; p.minCars = 6; p.maxCars = 6; p.allCars = true; p.explosive = 1; p.barriers = 1;
      p.minOptimal = 7; p.maxOptimal = 8; p.idealOptimal = 8; p.idealTraps = 2;
      break;
  }
  return p;
}

}  // namespace

LevelPlan Curriculum::For(int index) {
  if (index < kZoneSize) return Teaching(index);
  LevelPlan p;
  p.index = index;
  const int step = index % kZoneSize;
  const double t = static_cast<double>(index - kZoneSize) / static_cast<double>(kLevels - 1 - kZoneSize);  // 0 … 1
  static constexpr int kWave[kZoneSize] = {-1, 0, 0, 1, 0, 1, 1, 2, 1, 3};
  const int wave = kWave[step];

  p.columns = 6 + Round(2.0 * t);
  p.rows = 8 + Round(4.0 * t) - (step % 3 == 0 ? 1 : 0);
  p.allCars = step == 2 || step == 5 || step == 8;
  p.longCarPercent = 20 + Round(15.0 * t);
  p.plain = std::max(0, Round(1.0 + 2.0 * t) - step % 2);
  p.explosive = (step % 2 == 1 ? 1 : 0) + (t > 0.3 && step % 4 == 3 ? 1 : 0) + (t > 0.7 && step == 9 ? 1 : 0);
  p.barriers = (step % 3 == 0 ? 1 : 0) + (t > 0.6 && step == 9 ? 1 : 0);

  int ideal = Round(4.0 + 10.0 * t) + wave;
  if (p.allCars) {
    // Every car costs a swipe; the art is the order. A few more swipes may go
    // to cars that have to shift out of each other's way.
    ideal += 1;
    p.minCars = std::max(4, ideal - 2 - Round(2.0 * t));
    p.maxCars = ideal;
  } else {
    // Longer solutions come from more goal cars, each behind its own blockers.
    p.goals = 1 + (t > 0.15 && step % 2 == 1 ? 1 : 0) + (t > 0.4 ? 1 : 0);
    p.minCars = 6 + Round(7.0 * t);
    p.maxCars = p.minCars + 3;
  }
  p.idealOptimal = ideal;
  p.minOptimal = std::max(3, ideal - 1 - Round(2.0 * t));
  p.maxOptimal = ideal + 1 + Round(2.0 * t);
  p.idealTraps = p.explosive > 0 ? std::max(1, Round(ideal * (0.15 + 0.45 * t)) + wave / 2) : 0;
  return p;
}

}  // namespace levels
