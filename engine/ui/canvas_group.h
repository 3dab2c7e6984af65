// CanvasGroup: settings shared by an element and everything under it: an
// alpha that multiplies the drawing, whether its controls can be used
// (interactable) and whether its elements are hit by the pointer
// (blocksRaycasts; when false the pointer goes through to what is behind).
// Groups nest: alphas multiply and a false flag anywhere above wins, unless a
// group ignores its parent groups. A disabled CanvasGroup component has no effect.
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
  ENGINE_OBJECT(CanvasGroup)

 public:
  float alpha() const { return alpha_; }
  /// Stored as given; drawing clamps it to 0..1.
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  /// Whether the groups on `object` and its parents let its controls be used.
  static bool AllowsInteraction(const GameObject& object);
  /// Whether they let its elements be hit by the pointer.
  static bool AllowsRaycasts(const GameObject& object);
  /// The product of their alphas (clamped to 0..1).
  static float CombinedAlpha(const GameObject& object);

  static void Reflect(TypeBuilder<CanvasGroup>& t);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
