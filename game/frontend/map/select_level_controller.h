// SelectLevelController: switches between play and the level map, with or
// without its animated overlay.
// TODO(level-map overlay): the operations below do nothing yet.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class SelectLevelController : public engine::Component {
  ENGINE_OBJECT(SelectLevelController)

 public:
  static inline engine::Ref<SelectLevelController> instance;

  void Awake() override;

  /// The map with its animated overlay.
  static void OpenSelectLevels();
  /// The map under the start screen, quietly.
  static void OpenSelectLevelsNoMenu();
  /// The same at the first level.
  static void OpenSelectLevelsNoMenuStart();
  /// Back to play, without the gate and the click sound.
  static void CloseLevelsButtonStart();
};
