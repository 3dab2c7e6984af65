// EnvironmentController: the surroundings of the car park (scenery blocks,
// borders, roads, parking strips), fitted to each level; the road end points
// that leaving cars drive to; and the three world-space panels.
// TODO(environment, panels): the layout, the transition, the first-tap fade,
// the win count-up and the lose panel; so far the end points and the win
// panel reference.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

class Level;
class EnvironmentWinPanel;

class EnvironmentController : public engine::Component {
  ENGINE_OBJECT(EnvironmentController)

 public:
  static void Reflect(engine::TypeBuilder<EnvironmentController>& t);

  /// Lays the environment out for the level at once; `clear` prepares the start panel.
  void Init(const Level* level, bool clear);
  /// Copies the layout and panel state of another environment.
  void Init(EnvironmentController* refference);
  /// Moves to the new level's layout with animations.
  void NewLevelTransition(const Level* level);
  /// Fades the start panel out and blends the ground back to normal.
  void FirstTap();
  /// Opens the win panel and counts `amountOfCoins` up.
  void ShowWinPanel(const Level* level, int amountOfCoins);
  void ShowLosePanel(const Level* level);
  void CloseLosePanel(const Level* level);

  /// The end point of the road a car entered (compared by object): bottom,
  /// right, top; any other road gives the left end point. Zero when the end
  /// point is missing.
  engine::Vector3 GetFinishPosition(const engine::GameObject* road) const;

  /// The win panel on the same object (null when the object has none).
  ::EnvironmentWinPanel* EnvironmentWinPanel() const;

  engine::Ref<engine::GameObject> topRoad;
  engine::Ref<engine::GameObject> rightRoad;
  engine::Ref<engine::GameObject> bottomRoad;
  engine::Ref<engine::GameObject> leftOutRoadEndPoint;
  engine::Ref<engine::GameObject> bottomRoadEndPoint;
  engine::Ref<engine::GameObject> rightRoadEndPoint;
  engine::Ref<engine::GameObject> topRoadEndPoint;
};
