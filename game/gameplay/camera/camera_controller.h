// CameraController: the game camera's framing of a level and its turns
// between the start, menu and game views.
// TODO(camera): the framing formula and the animated views; the operations
// below do nothing yet.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Level;

class CameraController : public engine::Component {
  ENGINE_OBJECT(CameraController)

 public:
  static inline engine::Ref<CameraController> instance;

  /// Sets `instance` at creation, before the game controller's start-up.
  void Awake() override;

  /// The menu view of the level, at once.
  static void Init(const Level* level);
  /// The fixed start view over the level map, at once.
  static void ChangeToStartPosition();
  /// Turns to the game view of the level.
  static void ChangeAngleToGamePosition(const Level* level);
  /// Turns to the menu view of the level (win and lose panels).
  static void ChangeAngleToMenuPosition(const Level* level);
};
