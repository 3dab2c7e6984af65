// TweenExtensions: the one-call starts of the property animations, named DO
// followed by the property. Each makes its tween case, reading the start
// value from the target now, sets the duration to `time`, the unscaled mode
// and the list, starts it (tween.h) and returns it, so the caller can chain
// easing and completion callbacks:
//   TweenExtensions::DOScale(&transform(), 0.0f, 0.3f)
//       ->SetEasing(Ease::Type::BackIn)
//       ->OnComplete(Tween::TweenCallback::Bind<&Car::Hide>(this));
//
// A null target is misuse: it logs a warning and still returns a started
// case (so a chain never dereferences null), which the runner kills at its
// next tick without running its callbacks.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "game/core/animation/tween_case_transfom_look_at_2d.h"
#include "game/core/tween/ease.h"
#include "game/core/tween/tween_case.h"
#include "game/core/tween/tween_type.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class TweenExtensions {
 public:
  TweenExtensions() = delete;

  using Case = std::shared_ptr<TweenCase>;
  using LookAtType = TweenCaseTransfomLookAt2D::LookAtType;

  // --- Transform: position ------------------------------------------------------------
  /// World position.
  static Case DOMove(engine::Transform* transform, const engine::Vector3& value, float time, bool unscaledTime = false,
                     TweenType tweenType = TweenType::Update);
  static Case DOMoveX(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  static Case DOMoveY(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  static Case DOMoveZ(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  /// Local position.
  static Case DOLocalMove(engine::Transform* transform, const engine::Vector3& value, float time,
                          bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  static Case DOLocalMoveX(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                           TweenType tweenType = TweenType::Update);
  static Case DOLocalMoveY(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                           TweenType tweenType = TweenType::Update);
  static Case DOLocalMoveZ(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                           TweenType tweenType = TweenType::Update);
  /// World position along `path` at constant speed (no easing); the first leg starts where the object is.
  static Case DoPath(engine::Transform* transform, std::vector<engine::Vector3> path, float time,
                     bool unscaledTime = false, TweenType tweenType = TweenType::Update);

  // --- Transform: scale ----------------------------------------------------------------
  /// Local scale.
  static Case DOScale(engine::Transform* transform, const engine::Vector3& value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  /// Local scale to (value, value, value).
  static Case DOScale(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  static Case DOScaleX(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                       TweenType tweenType = TweenType::Update);
  static Case DOScaleY(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                       TweenType tweenType = TweenType::Update);
  static Case DOScaleZ(engine::Transform* transform, float value, float time, bool unscaledTime = false,
                       TweenType tweenType = TweenType::Update);
  /// Local scale to `firstScale` in `firstTime`, then to `secondScale` in `secondTime`.
  static Case DOPushScale(engine::Transform* transform, const engine::Vector3& firstScale,
                          const engine::Vector3& secondScale, float firstTime, float secondTime,
                          Ease::Type firstEasing = Ease::Type::Linear, Ease::Type secondEasing = Ease::Type::Linear,
                          bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  /// The same with uniform scales.
  static Case DOPushScale(engine::Transform* transform, float firstScale, float secondScale, float firstTime,
                          float secondTime, Ease::Type firstEasing = Ease::Type::Linear,
                          Ease::Type secondEasing = Ease::Type::Linear, bool unscaledTime = false,
                          TweenType tweenType = TweenType::Update);

  // --- Transform: rotation -------------------------------------------------------------
  /// World Euler angles, componentwise (no shortest-path wrap).
  static Case DORotate(engine::Transform* transform, const engine::Vector3& eulerAngles, float time,
                       bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  /// World rotation.
  static Case DORotate(engine::Transform* transform, const engine::Quaternion& rotation, float time,
                       bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  /// Local rotation.
  static Case DOLocalRotate(engine::Transform* transform, const engine::Quaternion& rotation, float time,
                            bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  /// Local Euler angles, componentwise.
  static Case DOLocalRotate(engine::Transform* transform, const engine::Vector3& eulerAngles, float time,
                            bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  /// Turns to look at a point blended from the object's position to `point`.
  static Case DOLookAt(engine::Transform* transform, const engine::Vector3& point, float time,
                       bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  /// Turns in the screen plane until the `type` axis points at `point`.
  static Case DOLookAt2D(engine::Transform* transform, const engine::Vector3& point, LookAtType type, float time,
                         bool unscaledTime = false, TweenType tweenType = TweenType::Update);

  // --- Screen rectangles ---------------------------------------------------------------
  /// Anchored position (x and y; z is ignored).
  static Case DOAnchoredPosition(engine::ui::RectTransform* rect, const engine::Vector3& value, float time,
                                 bool unscaledTime = false, TweenType tweenType = TweenType::Update);
  /// Size to the current size x `factor`.
  static Case DOSizeScale(engine::ui::RectTransform* rect, float factor, float time, bool unscaledTime = false,
                          TweenType tweenType = TweenType::Update);
  /// Size to (value.x, value.y).
  static Case DOSize(engine::ui::RectTransform* rect, const engine::Vector3& value, float time,
                     bool unscaledTime = false, TweenType tweenType = TweenType::Update);

  // --- Colours and alphas --------------------------------------------------------------
  static Case DOColor(engine::ui::Image* image, const engine::Color& value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  static Case DOFade(engine::ui::Image* image, float alpha, float time, bool unscaledTime = false,
                     TweenType tweenType = TweenType::Update);
  static Case DOColor(engine::SpriteRenderer* sprite, const engine::Color& value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  /// Sprite alpha; red, green and blue follow whatever the colour is meanwhile.
  static Case DOFade(engine::SpriteRenderer* sprite, float alpha, float time, bool unscaledTime = false,
                     TweenType tweenType = TweenType::Update);
  static Case DOColor(engine::ui::Text* label, const engine::Color& value, float time, bool unscaledTime = false,
                      TweenType tweenType = TweenType::Update);
  /// Label alpha; one label class serves plain and rich text here.
  static Case DOFade(engine::ui::Text* label, float alpha, float time, bool unscaledTime = false,
                     TweenType tweenType = TweenType::Update);
  /// Font size (truncated toward zero while it blends).
  static Case DOFontSize(engine::ui::Text* label, int size, float time, bool unscaledTime = false,
                         TweenType tweenType = TweenType::Update);
  static Case DOFade(engine::ui::CanvasGroup* group, float alpha, float time, bool unscaledTime = false,
                     TweenType tweenType = TweenType::Update);

  // --- Audio ----------------------------------------------------------------------------
  static Case DOVolume(engine::AudioSource* source, float volume, float time, bool unscaledTime = false,
                       TweenType tweenType = TweenType::Update);
};
