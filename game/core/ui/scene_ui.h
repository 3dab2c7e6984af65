// SceneUi: the lookups game code repeats on the named user-interface objects
// of the game scene, over the engine's UI toolkit and animator: a component
// of the object called so-and-so, showing and hiding by scale, a sprite
// resource by name, and the pop-in and close of the game's panels.
//
// Every lookup finds its object by name when called and answers null (or
// skips the work) when the object or the component is missing, so a scene
// without a decoration never breaks play. Call sites work on the engine's
// classes themselves:
//   if (auto* label = SceneUi::Find<engine::ui::Text>("LevelSwipe")) label->SetText("0/5");
#pragma once

#include <string_view>

#include "engine/core/game_object.h"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine

class SceneUi {
 public:
  SceneUi() = delete;

  /// The component T of the scene object called `name`; null when either is missing.
  template <class T>
  static T* Find(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

  /// Local scale (1, 1, 1).
  static void Show(std::string_view name);
  /// Local scale (0, 0, 0).
  static void Hide(std::string_view name);

  /// The sprite resource `name` (assets/sprites/<name>.png); null, with the
  /// asset database's error line, when it is missing or unreadable.
  static engine::Sprite* SpriteResource(std::string_view name);

  /// Pops a panel in: enables its animator, speed 1, plays "NoMoney". Null is skipped.
  static void PopIn(engine::Animator* panel);
  /// Closes a popped-in panel: speed -1 and a play of the current state
  /// (hash 0) from where it is, which runs its pop-in backwards. Null is skipped.
  static void Close(engine::Animator* panel);
};
