// TweenExtensions: each start makes its kind and hands it to Start.
#include "game/core/animation/tween_extensions.h"

#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/animation/tween_case_audio_source_volume.h"
#include "game/core/animation/tween_case_canvas_group_fade.h"
#include "game/core/animation/tween_case_image_color.h"
#include "game/core/animation/tween_case_image_fade.h"
#include "game/core/animation/tween_case_rect_transform_anchored_position.h"
#include "game/core/animation/tween_case_rect_transform_size_scale.h"
#include "game/core/animation/tween_case_sprite_renderer_color.h"
#include "game/core/animation/tween_case_sprite_renderer_fade.h"
#include "game/core/animation/tween_case_text_color.h"
#include "game/core/animation/tween_case_text_font_size.h"
#include "game/core/animation/tween_case_text_mesh_ui_fade.h"
#include "game/core/animation/tween_case_transfom_do_path.h"
#include "game/core/animation/tween_case_transfom_local_move.h"
#include "game/core/animation/tween_case_transfom_local_position_x.h"
#include "game/core/animation/tween_case_transfom_local_position_y.h"
#include "game/core/animation/tween_case_transfom_local_position_z.h"
#include "game/core/animation/tween_case_transfom_local_rotate.h"
#include "game/core/animation/tween_case_transfom_local_rotate_angle.h"
#include "game/core/animation/tween_case_transfom_look_at.h"
#include "game/core/animation/tween_case_transfom_look_at_2d.h"
#include "game/core/animation/tween_case_transfom_position.h"
#include "game/core/animation/tween_case_transfom_position_x.h"
#include "game/core/animation/tween_case_transfom_position_y.h"
#include "game/core/animation/tween_case_transfom_position_z.h"
#include "game/core/animation/tween_case_transfom_push_scale.h"
#include "game/core/animation/tween_case_transfom_rotate_angle.h"
#include "game/core/animation/tween_case_transfom_rotate_quaternion.h"
#include "game/core/animation/tween_case_transfom_scale.h"
#include "game/core/animation/tween_case_transfom_scale_x.h"
#include "game/core/animation/tween_case_transfom_scale_y.h"
#include "game/core/animation/tween_case_transfom_scale_z.h"

using namespace engine;

namespace {

/// Sets the duration, unscaled mode and list, and starts the case. A case
/// without a target still starts (callers chain on it) and dies at its first tick.
TweenExtensions::Case Start(std::shared_ptr<TweenCase> tweenCase, bool hasTarget, const char* operation, float time,
                            bool unscaledTime, TweenType tweenType) {
  // Start takes every kind of case through the base pointer, so the caller, who still holds the
  // typed target, has to say whether it was null. The flag and `operation` serve this message
  // alone and change nothing in the case.
  if (!hasTarget)
    Log::Warning(std::string("[Tween]: ") + operation + " was given no target; the animation does nothing.");
  // All three settings go in before StartTween, so the case is fully configured when it starts.
  // Easing and callbacks come later, from the caller, on the returned pointer.
  tweenCase->SetTime(time);
  tweenCase->SetUnscaledMode(unscaledTime);
  tweenCase->SetType(tweenType);
  // The by-value shared pointer keeps the case alive at least until StartTween has returned.
  return tweenCase->StartTween();
}

}  // namespace

// Create runs before Start looks at the flag, so the case is built even for a null transform. A
// case constructor used by these starts therefore has to accept null, as the scale cases do by
// testing Target() before they read.
TweenExtensions::Case TweenExtensions::DOMove(Transform* transform, const Vector3& value, float time, bool unscaledTime,
                                              TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomPosition>(transform, value), transform != nullptr, "DOMove", time,
               unscaledTime, tweenType);
}

// The single-axis starts take a plain float and pick a case class per axis. The text passed to
// Start is written by hand and not derived from the method, so a copied start needs both its class
// and its text changed.
TweenExtensions::Case TweenExtensions::DOMoveX(Transform* transform, float value, float time, bool unscaledTime,
                                               TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomPositionX>(transform, value), transform != nullptr, "DOMoveX", time,
               unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOMoveY(Transform* transform, float value, float time, bool unscaledTime,
                                               TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomPositionY>(transform, value), transform != nullptr, "DOMoveY", time,
               unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOMoveZ(Transform* transform, float value, float time, bool unscaledTime,
                                               TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomPositionZ>(transform, value), transform != nullptr, "DOMoveZ", time,
               unscaledTime, tweenType);
}

// Differs from DOMove only in the case class: the same vector is taken as a local position, so the
// two end at different places when a parent is moved, turned or scaled.
TweenExtensions::Case TweenExtensions::DOLocalMove(Transform* transform, const Vector3& value, float time,
                                                   bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomLocalMove>(transform, value), transform != nullptr, "DOLocalMove",
               time, unscaledTime, tweenType);
}

// Takes the local x as a float; the class chosen here is what separates it from DOMoveX, as the
// parameters are identical and a mix-up would still compile.
TweenExtensions::Case TweenExtensions::DOLocalMoveX(Transform* transform, float value, float time, bool unscaledTime,
                                                    TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomLocalPositionX>(transform, value), transform != nullptr,
               "DOLocalMoveX", time, unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOLocalMoveY(Transform* transform, float value, float time, bool unscaledTime,
                                                    TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomLocalPositionY>(transform, value), transform != nullptr,
               "DOLocalMoveY", time, unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOLocalMoveZ(Transform* transform, float value, float time, bool unscaledTime,
                                                    TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomLocalPositionZ>(transform, value), transform != nullptr,
               "DOLocalMoveZ", time, unscaledTime, tweenType);
}

// The case writes all three components at each step. Run together with DOScaleX, DOScaleY or
// DOScaleZ on the same transform, it overwrites their component, and whichever writes last wins.
TweenExtensions::Case TweenExtensions::DOScale(Transform* transform, const Vector3& value, float time,
                                               bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomScale>(transform, value), transform != nullptr, "DOScale", time,
               unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOScale(Transform* transform, float value, float time, bool unscaledTime,
                                               TweenType tweenType) {
  // The float is spread over the three axes and the vector case is reused. A start scale that is
  // not uniform still works, since each axis begins at its own value: (1, 2, 1) with value 0.5
  // ends at (0.5, 0.5, 0.5).
  return Start(TweenCase::Create<TweenCaseTransfomScale>(transform, Vector3(value, value, value)), transform != nullptr,
               "DOScale", time, unscaledTime, tweenType);
}

// Can run beside DOScaleY and DOScaleZ on one transform, each with its own duration and easing,
// because each of those cases replaces only its own component.
TweenExtensions::Case TweenExtensions::DOScaleX(Transform* transform, float value, float time, bool unscaledTime,
                                                TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomScaleX>(transform, value), transform != nullptr, "DOScaleX", time,
               unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOScaleY(Transform* transform, float value, float time, bool unscaledTime,
                                                TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomScaleY>(transform, value), transform != nullptr, "DOScaleY", time,
               unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOScaleZ(Transform* transform, float value, float time, bool unscaledTime,
                                                TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomScaleZ>(transform, value), transform != nullptr, "DOScaleZ", time,
               unscaledTime, tweenType);
}

// Angles are blended as plain numbers, so the direction of the turn follows from their values. A y
// that starts at 350 with a goal of 10 runs down through 180, a turn of 340 degrees; a goal of 370
// gives the 20 degree turn.
TweenExtensions::Case TweenExtensions::DORotate(Transform* transform, const Vector3& eulerAngles, float time,
                                                bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomRotateAngle>(transform, eulerAngles), transform != nullptr,
               "DORotate", time, unscaledTime, tweenType);
}

// The type of the second argument selects between this and the Euler overload. Both pass the same
// text to Start, so the warning does not tell which of them was called.
TweenExtensions::Case TweenExtensions::DORotate(Transform* transform, const Quaternion& rotation, float time,
                                                bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomRotateQuaternion>(transform, rotation), transform != nullptr,
               "DORotate", time, unscaledTime, tweenType);
}

// The quaternion form in local space. It has its own case class, so a change to the world rotation
// case does not reach it.
TweenExtensions::Case TweenExtensions::DOLocalRotate(Transform* transform, const Quaternion& rotation, float time,
                                                     bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomLocalRotate>(transform, rotation), transform != nullptr,
               "DOLocalRotate", time, unscaledTime, tweenType);
}

// The Euler form in local space; as with DORotate, a goal above 360 is a way to ask for more than
// a full turn.
TweenExtensions::Case TweenExtensions::DOLocalRotate(Transform* transform, const Vector3& eulerAngles, float time,
                                                     bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomLocalRotateAngle>(transform, eulerAngles), transform != nullptr,
               "DOLocalRotate", time, unscaledTime, tweenType);
}

// `time` is how long the blended point takes to reach `point`; it is not an angular speed.
TweenExtensions::Case TweenExtensions::DOLookAt(Transform* transform, const Vector3& point, float time,
                                                bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomLookAt>(transform, point), transform != nullptr, "DOLookAt", time,
               unscaledTime, tweenType);
}

// The vector is handed on as it is, with no conversion written here, whereas DOSize builds its
// Vector2 itself.
TweenExtensions::Case TweenExtensions::DOAnchoredPosition(ui::RectTransform* rect, const Vector3& value, float time,
                                                          bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseRectTransformAnchoredPosition>(rect, value), rect != nullptr,
               "DOAnchoredPosition", time, unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOSize(ui::RectTransform* rect, const Vector3& value, float time,
                                              bool unscaledTime, TweenType tweenType) {
  // The case works on a Vector2, so z is dropped here: (200, 80, 5) asks for 200 by 80. The same
  // case class serves DOSizeScale, which differs only in how it works out the goal.
  return Start(TweenCase::Create<TweenCaseRectTransformSizeScale>(rect, Vector2(value.x, value.y)), rect != nullptr,
               "DOSize", time, unscaledTime, tweenType);
}

// DOColor is overloaded on the pointer type for images, labels and sprites. The static type of the
// argument picks the case class at compile time, with no run-time lookup.
TweenExtensions::Case TweenExtensions::DOColor(ui::Image* image, const Color& value, float time, bool unscaledTime,
                                               TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseImageColor>(image, value), image != nullptr, "DOColor", time, unscaledTime,
               tweenType);
}

// Four DOFade overloads differ only in their first parameter, so a bare `nullptr` is ambiguous and
// does not compile; a null must come as a typed pointer. They also share one text for the warning,
// which therefore does not show the kind of target.
TweenExtensions::Case TweenExtensions::DOFade(ui::Image* image, float alpha, float time, bool unscaledTime,
                                              TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseImageFade>(image, alpha), image != nullptr, "DOFade", time, unscaledTime,
               tweenType);
}

TweenExtensions::Case TweenExtensions::DOColor(ui::Text* label, const Color& value, float time, bool unscaledTime,
                                               TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTextColor>(label, value), label != nullptr, "DOColor", time, unscaledTime,
               tweenType);
}

// `alpha` is passed on without a range check, here and in the other fades.
TweenExtensions::Case TweenExtensions::DOFade(ui::Text* label, float alpha, float time, bool unscaledTime,
                                              TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTextMeshUIFade>(label, alpha), label != nullptr, "DOFade", time, unscaledTime,
               tweenType);
}

// `size` is an int, so a fractional goal is cut before it gets here. While blending from 10 to 20,
// an eased progress of 0.37 gives 13.7, which shows as 13.
TweenExtensions::Case TweenExtensions::DOFontSize(ui::Text* label, int size, float time, bool unscaledTime,
                                                  TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTextFontSize>(label, size), label != nullptr, "DOFontSize", time,
               unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOFade(ui::CanvasGroup* group, float alpha, float time, bool unscaledTime,
                                              TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseCanvasGroupFade>(group, alpha), group != nullptr, "DOFade", time,
               unscaledTime, tweenType);
}

// AudioCase builds its fades on this start and leaves the last two arguments at their defaults, so
// changing those defaults changes the audio fades too.
TweenExtensions::Case TweenExtensions::DOVolume(AudioSource* source, float volume, float time, bool unscaledTime,
                                                TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseAudioSourceVolume>(source, volume), source != nullptr, "DOVolume", time,
               unscaledTime, tweenType);
}
// `path` is taken by value and then moved into Create, which saves a second copy of the points.
// The caller's own vector stays intact unless it was moved in. An empty path is not checked for
// here.
TweenExtensions::Case TweenExtensions::DoPath(Transform* transform, std::vector<Vector3> path, float time,
                                              bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseTransfomDoPath>(transform, std::move(path)), transform != nullptr, "DoPath",
               time, unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOPushScale(Transform* transform, const Vector3& firstScale,
                                                   const Vector3& secondScale, float firstTime, float secondTime,
                                                   Ease::Type firstEasing, Ease::Type secondEasing, bool unscaledTime,
                                                   TweenType tweenType) {
  // The case gets both times so that it can tell the legs apart, while Start gets their sum as the
  // whole duration. With 0.1 and 0.3 the tween lasts 0.4, and the first leg ends a quarter of the
  // way through. The sum passed to Start must stay in step with the two times given to the case.
  return Start(TweenCase::Create<TweenCaseTransfomPushScale>(transform, firstScale, secondScale, firstTime, secondTime,
                                                             firstEasing, secondEasing),
               transform != nullptr, "DOPushScale", firstTime + secondTime, unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOPushScale(Transform* transform, float firstScale, float secondScale,
                                                   float firstTime, float secondTime, Ease::Type firstEasing,
                                                   Ease::Type secondEasing, bool unscaledTime, TweenType tweenType) {
  // Forwards to the vector overload instead of calling Start, so a null transform is still
  // reported just once. The Vector3 arguments are what select the other overload; passing the
  // floats on would make this call itself.
  return DOPushScale(transform, Vector3(firstScale, firstScale, firstScale),
                     Vector3(secondScale, secondScale, secondScale), firstTime, secondTime, firstEasing, secondEasing,
                     unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOLookAt2D(Transform* transform, const Vector3& point, LookAtType type,
                                                  float time, bool unscaledTime, TweenType tweenType) {
  // `type` is an extra constructor argument, fixed for the life of the case. Because LookAtType is
  // nested in the case class, the header has to include that class in full and cannot forward
  // declare it.
  return Start(TweenCase::Create<TweenCaseTransfomLookAt2D>(transform, point, type), transform != nullptr, "DOLookAt2D",
               time, unscaledTime, tweenType);
}

TweenExtensions::Case TweenExtensions::DOSizeScale(ui::RectTransform* rect, float factor, float time, bool unscaledTime,
                                                   TweenType tweenType) {
  // The factor is applied once, to the size at the time of the call: 100 by 40 with 1.5 gives a
  // goal of 150 by 60. Calling it again after that gives 225 by 90, and a call in the middle of a
  // running tween scales the intermediate size. The null test is needed because sizeDelta is read
  // before Start can warn; the default Vector2 merely fills the argument.
  const Vector2 size = rect ? rect->sizeDelta() * factor : Vector2{};
  return Start(TweenCase::Create<TweenCaseRectTransformSizeScale>(rect, size), rect != nullptr, "DOSizeScale", time,
               unscaledTime, tweenType);
}

// Same shape as the other DOColor overloads, but for a renderer in the scene instead of a screen
// element.
TweenExtensions::Case TweenExtensions::DOColor(SpriteRenderer* sprite, const Color& value, float time,
                                               bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseSpriteRendererColor>(sprite, value), sprite != nullptr, "DOColor", time,
               unscaledTime, tweenType);
}

// Only the alpha goal is passed on, so the caller need not know the sprite's present colour.
TweenExtensions::Case TweenExtensions::DOFade(SpriteRenderer* sprite, float alpha, float time, bool unscaledTime,
                                              TweenType tweenType) {
  return Start(TweenCase::Create<TweenCaseSpriteRendererFade>(sprite, alpha), sprite != nullptr, "DOFade", time,
               unscaledTime, tweenType);
}
