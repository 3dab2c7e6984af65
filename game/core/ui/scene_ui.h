// SceneUi: the operations game code performs on named user-interface objects
// of the game scene: show and hide by scale, write and read label texts, set
// sprites, pop panels in and run them backwards, and look up localised
// strings. Every operation finds its object by name when called and skips
// the work when the object (or the needed component) is missing, so a scene
// without a decoration never breaks play.
// NOTE: the labels, images, animators and rects behind it are stand-ins
// (UiText, UiImage, UiAnimator, UiRect) until the engine's UI toolkit lands;
// only this file's body changes then.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

class SceneUi {
 public:
  SceneUi() = delete;

  /// Local scale (1, 1, 1).
  static void Show(std::string_view name);
  /// Local scale (0, 0, 0).
  static void Hide(std::string_view name);

  static void SetText(std::string_view name, std::string_view text);
  static void SetText(engine::GameObject* object, std::string_view text);
  /// The label's text; empty when the object or its label is missing.
  static std::string GetText(std::string_view name);
  static std::string GetText(const engine::GameObject* object);

  /// Gives the image the sprite resource `sprite`.
  static void SetSprite(std::string_view name, std::string_view sprite);

  /// Pop in: enable the animator, speed 1, play "NoMoney".
  static void PopIn(std::string_view name);
  /// Close a popped-in panel: speed -1 and play the current state (hash 0),
  /// which runs its pop-in backwards.
  static void RunBackwards(std::string_view name);
  /// Enable the object's animator and play `state`.
  static void PlayState(engine::GameObject* object, std::string_view state);

  /// The entry `key` of the localised string table `table` in the selected
  /// locale. The English entries of the game's tables are their keys.
  static std::string Localise(std::string_view table, std::string_view key);
};
