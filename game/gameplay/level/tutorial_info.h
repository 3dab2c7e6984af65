// TutorialInfo: the guided swipes of one level: which spawned car to swipe
// (its index in the level's car order) and in which screen direction the
// finger has to move. A plain record owned by the tutorial database.
#pragma once

#include <vector>

#include "engine/core/type_info.h"

class Level;

struct TutorialInfo {
  ENGINE_STRUCT(TutorialInfo)
  static void Reflect(engine::TypeBuilder<TutorialInfo>& t);

  /// The finger's movement on the screen.
  enum class SwipeDirection : int { Left = 0, Top = 1, Right = 2, Down = 3 };

  struct TutorialStep {
    ENGINE_STRUCT(TutorialStep)
    static void Reflect(engine::TypeBuilder<TutorialStep>& t);

    int CarId() const { return carId; }
    SwipeDirection Direction() const { return direction; }

    int carId = 0;  ///< index into the spawned cars, which follow the level's car records
    SwipeDirection direction = SwipeDirection::Left;
  };

  ::Level* Level() const { return level; }
  int StepsCount() const { return static_cast<int>(steps.size()); }
  /// Step `index` (0 … StepsCount − 1); a bad index logs an error and gives
  /// a default step.
  TutorialStep GetStep(int index) const;

  ::Level* level = nullptr;
  std::vector<TutorialStep> steps;
};
