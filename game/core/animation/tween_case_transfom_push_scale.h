// TweenCaseTransfomPushScale: a two-legged scale "push": to the first scale
// in the first time with the first easing, then to the second scale in the
// second time with the second easing. The case's duration is the sum of the
// two times; each leg's blend is unclamped, so overshooting easings show.
#pragma once

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"
#include "game/core/tween/ease.h"

class TweenCaseTransfomPushScale : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  /// Reads the start scale; the result value is the second scale.
  TweenCaseTransfomPushScale(engine::Transform* tweenObject, const engine::Vector3& firstScaleValue,
                             const engine::Vector3& secondScaleValue, float firstTime, float secondTime,
                             Ease::Type firstScaleEasing, Ease::Type secondScaleEasing);

  /// The scale of the leg the elapsed time falls in.
  void Invoke() override;
  /// The second scale.
  void DefaultComplete() override;

  engine::Vector3 firstScaleValue;
  engine::Vector3 secondScaleValue;
  float firstTime;
  float secondTime;
  Ease::Type firstScaleEasing;
  Ease::Type secondScaleEasing;
  /// Elapsed seconds: duration x progress.
  float relativeState = 0.0f;

 private:
  void Apply(const engine::Vector3& scale);
};
