// GeneratedLevel: one level as the generator hands it to the writer: the
// board, the body colour of each car, the star limits, the tutorial steps (a
// prefix of the solver's solution), and the numbers it was chosen by.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levels/board.h"
#include "tools/levels/level_analyser.h"
#include "tools/levels/star_limits.h"
#include "tools/levels/swipe.h"

namespace levels {

struct GeneratedLevel {
  struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
  };

  int index = 0;  ///< the level id (0-based)
  Board board;
  std::vector<Colour> colours;  ///< one per car, in record order
  StarLimits stars;
  std::vector<Swipe> tutorial;  ///< empty: the level has no tutorial
  std::vector<Swipe> solution;  ///< the solver's shortest solution
  LevelAnalyser::Analysis analysis;
  bool handMade = false;
  int candidatesTried = 0;
  double seconds = 0.0;  ///< time spent making it (not part of the data)
};

}  // namespace levels
