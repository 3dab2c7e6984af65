// UIController: the in-game screen's singleton and its static entry points
// (level number, replay button).
// TODO(in-game screen): the black fade-in at start and the skip button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameUIController;

class UIController : public engine::Component {
  ENGINE_OBJECT(UIController)

 public:
  static void Reflect(engine::TypeBuilder<UIController>& t);

  static inline engine::Ref<UIController> instance;

  /// Sets `instance` at creation, so the game controller's start-up finds it
  /// whatever order the first-frame callbacks run in.
  void Awake() override;

  static GameUIController* GameUI();
  /// The level label shows level + 1.
  static void SetLevel(int level);
  static void SetReplayButtonVisibility(bool isShown);

  engine::Ref<GameUIController> gameUI;
};
