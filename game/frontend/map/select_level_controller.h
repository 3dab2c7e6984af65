// SelectLevelController: switches between play and the level map, with or
// without its animated overlay.
// Until the level map is built, opening the map stands in for the player's
// pick: the level the game moved on to is started as soon as play input is on,
// so a win leads straight into the next level and a later launch straight
// into the saved one. A map that already shows the level's node leaves the
// pick to the player.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class SelectLevelController : public engine::Component {
  ENGINE_OBJECT(SelectLevelController)

 public:
  static inline engine::Ref<SelectLevelController> instance;

  void Awake() override;
  /// A deactivated object drops its routines, and with them a pending pick.
  void OnDisable() override { picking = false; }

  /// The map with its animated overlay.
  static void OpenSelectLevels();
  /// The map under the start screen, quietly.
  static void OpenSelectLevelsNoMenu();
  /// The same at the first level.
  static void OpenSelectLevelsNoMenuStart();
  /// Back to play, without the gate and the click sound.
  static void CloseLevelsButtonStart();

 private:
  /// Starts the actual level once play input is on; one pick at a time.
  static void PickActualLevel();
  engine::Routine PickWhenInputIsOn();

  bool picking = false;
};
