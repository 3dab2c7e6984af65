// LevelController: the life of one level: lays it out (at once, behind the
// start screen, or with the transition after a map pick), brings the cars
// and obstacles in, counts the cars that leave, scores a win (stars, coins,
// best stars saved upwards, star events, the win screen's texts), handles a
// loss and its restart, replays, swaps the environment skin, and answers the
// two questions of a leaving car (where its road ends, whether to wait).
//
// Its operations are static; routines and delayed calls run on `instance`.
// The game controller drives it; cars call back into it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

struct ColorPack;
class EnvironmentController;
class Level;
class MovableController;
namespace engine {
class GameObject;
}

class LevelController : public engine::Component {
  ENGINE_OBJECT(LevelController)

 public:
  static void Reflect(engine::TypeBuilder<LevelController>& t);

  static inline engine::Ref<LevelController> instance;
  /// A replay routine is running.
  static inline bool isReplaying = false;

  /// The environment around the car park ("EnvironmentZone", later a skin instance).
  static EnvironmentController* Environment();
  /// The level laid out.
  static const Level* CurrentLevel() { return currentLevel; }
  /// Body colours of the selected car skin.
  static const ColorPack* CarColorPack() { return carColorPack; }
  static void SetCarColorPack(const ColorPack* pack) { carColorPack = pack; }

  /// `instance` is set at creation and again before the first frame, so the
  /// game controller's start-up can use it whatever the callback order.
  void Awake() override;
  void Start() override;

  /// Colour pack of the selected car skin, the environment, the pools.
  static void Init();
  /// Lays the level out at full size at once.
  static void InitLevel(const Level* level);
  /// Lays the environment out for the start panel; cars and obstacles come with play.
  static void InitLevelWithLogo(const Level* level);
  /// Environment transition and bounce-in; input back after 1 s.
  static void InitLevelWithTransition(const Level* level);
  /// The environment's first-tap fade with input off.
  static void LoadGame();
  /// Bounce-in, then input and the tutorial after 1 s (a restart).
  static void LoadObstaclesAndCars();
  /// Everything back to the pools.
  static void DestroyLevel();
  /// A car reached the end of its exit path: count it; win when none is left.
  static void MovableFinished(MovableController* car);
  /// Scores the won level and opens the win screen.
  static void FinishLevel();
  /// Loses the level (a car touched an explosive obstacle).
  static void FailLevel();
  /// Pops the lose panel in (by name, 1 s after FailLevel).
  void FailLevelTime();
  /// Closes the lose panel.
  static void FailLevelClose();
  /// Starts the replay routine.
  static void ReplayLevel();
  /// The end point of the road a car entered.
  static engine::Vector3 GetFinishPosition(const engine::GameObject* road);
  /// The exit queue: another leaving car on the same road, not yet past
  /// `current` and near it.
  static bool IsOtherFinishingMovableClose(const MovableController* current);
  /// Swaps in the selected environment skin.
  static void ResetEnvironment();
  /// Reads the integer before "/" of a counter text such as "3/12" (the swipe
  /// and goal counters); false when the text does not start that way.
  static bool LeadingCount(std::string_view text, int& out);

 private:
  static engine::Routine ReplayRoutine();
  static void StartOnInstance(engine::Routine routine);
  static void UpdateGoalCounter(const std::string& templateName);
  static int ScoreCoins(int used, int best);
  static void SaveBestStars(int used, int levelNumber);

  static inline engine::Ref<EnvironmentController> environment;
  static inline const Level* currentLevel = nullptr;
  static inline const ColorPack* carColorPack = nullptr;
};
